// The built module as a host loads it: its tables, and one life from connect to disconnect. The
// module is opened once per test program, so this is the module-wide state of a fresh process.
#include "platform/files/Files.h"
#include "tests/spine/FakeHost.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

// Loads the built module once for the suite and keeps its handle and two exported tables in static
// members, so the tests share one copy of the module's state. The module is not closed again.
// Tests that change that state must therefore undo what would outlive them.
class OrvaModule : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const std::string path = std::string(ORVA_SIM_ROOT) + "/Gauges/Orva.so";
        // RTLD_NOW resolves the module's functions at load, so an undefined one makes the load
        // fail here and not in the middle of a test. RTLD_LOCAL keeps the module's symbols from
        // serving libraries loaded later.
        handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle_) return;
        // The host finds the tables by these exact exported names; a missing one gives null, which
        // SetUp reports.
        linkage_ = static_cast<LinkageTable*>(dlsym(handle_, "Linkage"));
        imports_ = static_cast<ImportTableRecord*>(dlsym(handle_, "ImportTable"));
    }

    void SetUp() override {
        // A module that cannot be loaded skips the tests, while a loaded module without its tables
        // fails them.
        if (!handle_) GTEST_SKIP() << "Orva.so is not built: " << dlerror();
        ASSERT_NE(linkage_, nullptr);
        ASSERT_NE(imports_, nullptr);
    }

    // Walks the gauge list up to its null end and returns null for a name that is not in it.
    GaugeHeader* Gauge(const char* name) {
        for (GaugeHeader* const* g = linkage_->gauges; *g; ++g)
            if (std::strcmp((*g)->name, name) == 0) return *g;
        return nullptr;
    }

    static inline void* handle_ = nullptr;
    static inline LinkageTable* linkage_ = nullptr;
    static inline ImportTableRecord* imports_ = nullptr;
};

TEST_F(OrvaModule, ListsItsThirtyGaugesInOrder) {
    const std::vector<std::string> expected = {"Primary Flight Display",
                                               "Navigation Display",
                                               "Engine/Warning Display",
                                               "System Display",
                                               "MCDU",
                                               "Flight Control Unit",
                                               "EFIS Control Panel",
                                               "FD-LS Switch",
                                               "Baro",
                                               "Overhead",
                                               "Left RMP",
                                               "Right RMP",
                                               "Audio Management Panel",
                                               "Transponder",
                                               "ECAM Control Panel",
                                               "ECAM Brightness",
                                               "Engine Starters",
                                                  "Throttle",
                                               "Flap Lever",
                                               "Gear Lever",
                                               "Speed Brake Lever",
                                               "Landing Gear Autobrake",
                                               "Parking Brake Handle",
                                               "Chrono",
                                               "DDRMI",
                                               "Pedestal Back",
                                               "Warnings",
                                               "MessageBox",
                                               "SimIcons",
                                               "System"};
    EXPECT_EQ(linkage_->module_id, 0x13);
    EXPECT_EQ(linkage_->version, 0x0900);
    std::vector<std::string> names;
    // The walk depends on the null entry that ends the list; the names are collected in table
    // order so that a moved gauge fails as well as a missing one.
    for (GaugeHeader* const* g = linkage_->gauges; *g; ++g) {
        names.push_back((*g)->name);
        EXPECT_EQ((*g)->version, 0x320);
        EXPECT_NE((*g)->elements, nullptr) << (*g)->name;
    }
    EXPECT_EQ(names, expected);
    EXPECT_EQ(imports_->panels.id, 0x0F);
}

// Only "Warnings" and "SimIcons" have no gauge callback: the host draws them and takes their clicks.
TEST_F(OrvaModule, EveryGaugeButTwoHasACallback) {
    // A set, so the comparison does not depend on where the two gauges stand in the table.
    std::set<std::string> without;
    for (GaugeHeader* const* g = linkage_->gauges; *g; ++g)
        if (!(*g)->callback) without.insert((*g)->name);
    EXPECT_EQ(without, (std::set<std::string>{"SimIcons", "Warnings"}));
}

// A panel of System, MessageBox and two common-callback gauges, served in the host's order, without
// a navigation database.
TEST_F(OrvaModule, RunsAPanelFromConnectToDisconnect) {
    const auto root = std::filesystem::temp_directory_path() / "orva-module-test";
    std::filesystem::create_directories(root);
    // The files root is shared by the process and must be put back for the tests that follow.
    const auto previousRoot = plat::files::Root();
    plat::files::SetRoot(root);
    FakeHost host;
    // The host's services go into the loaded module's own import table, through the pointer found
    // by dlsym.
    host.Install(*imports_);

    GaugeHeader* system = Gauge("System");
    GaugeHeader* box = Gauge("MessageBox");
    GaugeHeader* baro = Gauge("Baro");
    GaugeHeader* chrono = Gauge("Chrono");
    // The order matters: System is served first in each round, so its reading of the simulator
    // comes before the common-callback gauges look at the time.
    const std::vector<GaugeHeader*> panel = {system, box, baro, chrono};
    // Hands one service to the whole panel before the next service begins, as the two calls for
    // connect and pre-install rely on.
    auto serve = [&](int32_t service) {
        for (GaugeHeader* g : panel)
            g->callback(g, service, 0);
    };
    auto frame = [&] {
        host.Advance(1.0 / 18);
        for (int32_t service : {SERVICE_PRE_UPDATE, SERVICE_PRE_DRAW})
            serve(service);
    };

    // All four gauges connect before any is pre-installed. System binds the shared block on its
    // pre-install, and the block is registered only when a common-callback gauge connects.
    serve(SERVICE_CONNECT);
    serve(SERVICE_PRE_INSTALL);
    // The count is asserted first because the subscript below would add a missing name with a
    // default value.
    ASSERT_EQ(host.blockTypes.count("Runo_SHARED_DATA"), 1u);
    EXPECT_EQ(host.blockTypes["Runo_SHARED_DATA"], BLOCK_TYPE_SHARED);
    EXPECT_TRUE(host.windows.count(WINDOW_MESSAGE_BOX)) << "the database warning is up";
    EXPECT_TRUE(host.paused);
    // The first two children of the box's background are its text lines, so this checks the text
    // the host would draw.
    EXPECT_STREQ(box->elements->children[0]->text,
                 "WARNING !! The Quorlan Navigation Database was not found");
    EXPECT_STREQ(box->elements->children[1]->text, "Please install the database.");

    // Ten frames are more than the eight equal readings that make a pause, so the box's pre-draw
    // is tried both before and after SimData reports it.
    for (int i = 0; i < 10; ++i)
        frame();
    EXPECT_TRUE(host.paused) << "the simulation stays paused while the box is up";
    EXPECT_TRUE(host.variables.empty()) << "no frame chain ran while paused";

    // The pilot clicks OK.
    MouseRow* ok = nullptr;
    // Takes the last mouse row that has a callback, which is the button; the rows end at
    // MOUSE_END.
    for (MouseRow* row = box->mouse_rows; row->kind != MOUSE_END; ++row)
        if (row->callback) ok = row;
    ASSERT_NE(ok, nullptr);
    PixPoint point{40, 15};
    // The click needs both events: the press shows the held button, and the box is expected to be
    // gone once the release has followed.
    ok->callback(&point, MOUSE_LEFT_PRESS);
    ok->callback(&point, MOUSE_LEFT_RELEASE);
    EXPECT_FALSE(host.windows.count(WINDOW_MESSAGE_BOX));
    EXPECT_FALSE(host.paused);

    for (int i = 0; i < 3; ++i)
        frame();
    // The bound variables and the elevator trim make 26 together. They appear only now because the
    // clock stood still while the box was up.
    EXPECT_EQ(host.variables.size(), 26u) << "the frame chain polls the named variables and writes the trim";

    serve(SERVICE_PRE_KILL);
    // Each gauge disconnects once, matching its single connect, so the last common-callback gauge
    // withdraws the block and the handler.
    serve(SERVICE_DISCONNECT);
    EXPECT_EQ(host.blocks.count("Runo_SHARED_DATA"), 0u);
    EXPECT_TRUE(host.handlers.empty());

    // The host is a local object while the module stays loaded, so the module must not keep a
    // pointer to its services after this test.
    imports_->panels.services = nullptr;
    plat::files::SetRoot(previousRoot);
    std::filesystem::remove_all(root);
}

} // namespace

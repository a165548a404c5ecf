/*
 * Exercises the System gauge's callback over its life: the connect creates the published object,
 * the pre-install loads the configuration and binds the shared block, and the last disconnect
 * removes the object. Connects are counted, so the object survives until each one is matched. The
 * configuration attempt is remembered for the whole process, beyond the object's life. The drawing
 * library is held by count as well, next to other users in the same process.
 */
#include "core/SimData.h"
#include "core/SystemObject.h"
#include "platform/gfx/Startup.h"
#include "tests/spine/SpineFixture.h"

namespace {

class SystemGauge : public SpineTest {
protected:
    // Hides the fixture's Call with two arguments; ConnectModule belongs to the base class and
    // still uses that one.
    void Call(int32_t service) { gSystemGauge.callback(&gSystemGauge, service, 0); }

    static inline int loads = 0;
    // The comma operator counts the attempt first and then gives the result.
    static bool LoadSucceeds() { return ++loads, true; }
    static bool LoadFails() { return ++loads, false; }
    void SetUp() override {
        SpineTest::SetUp();
        // The counter is static because the loaders are static functions, so it must be cleared
        // for each test.
        loads = 0;
    }
};

TEST_F(SystemGauge, PublishesItsObjectFromFirstConnectToLastDisconnect) {
    Call(SERVICE_PRE_INSTALL);
    EXPECT_EQ(GetSystemObject(), nullptr) << "a pre-install before the connect finds no object";

    Call(SERVICE_CONNECT);
    SystemObject* object = GetSystemObject();
    ASSERT_NE(object, nullptr);
    Call(SERVICE_CONNECT);
    EXPECT_EQ(GetSystemObject(), object);

    // Two connects need two disconnects; the first leaves the object published.
    Call(SERVICE_DISCONNECT);
    EXPECT_EQ(GetSystemObject(), object);
    Call(SERVICE_DISCONNECT);
    EXPECT_EQ(GetSystemObject(), nullptr);
    EXPECT_EQ(GetSharedCockpitBlock(), nullptr);
}

TEST_F(SystemGauge, BindsTheBlockOnPreInstallOnceTheModuleRegisteredIt) {
    Call(SERVICE_CONNECT);
    Call(SERVICE_PRE_INSTALL);
    EXPECT_EQ(GetSharedCockpitBlock(), nullptr) << "nothing to bind before the module is up";

    ConnectModule(baro_);
    Call(SERVICE_PRE_INSTALL);
    EXPECT_EQ(GetSharedCockpitBlock(), &gSharedCockpitBlock);
}

TEST_F(SystemGauge, LoadsTheConfigurationOncePerProcess) {
    // Must be in place before the first pre-install, which makes the one attempt.
    SetConfigurationLoaderForTesting(LoadSucceeds);
    Call(SERVICE_CONNECT);
    EXPECT_TRUE(GetSystemObject()->IsConfigurationPending());
    Call(SERVICE_PRE_INSTALL);
    Call(SERVICE_PRE_INSTALL);
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(GetSystemObject()->IsConfigurationPending());

    // A System gauge that reconnects finds the configuration loaded: its displays stay configured.
    Call(SERVICE_DISCONNECT);
    Call(SERVICE_CONNECT);
    Call(SERVICE_PRE_INSTALL);
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(GetSystemObject()->IsConfigurationPending());
}

TEST_F(SystemGauge, AFailedLoadKeepsTheConfigurationPendingAndIsNotRetried) {
    SetConfigurationLoaderForTesting(LoadFails);
    Call(SERVICE_CONNECT);
    Call(SERVICE_PRE_INSTALL);
    Call(SERVICE_DISCONNECT);
    Call(SERVICE_CONNECT);
    Call(SERVICE_PRE_INSTALL);
    // The attempt itself is remembered, not its success, so the new object after the reconnect
    // stays pending too.
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(GetSystemObject()->IsConfigurationPending());
}

// The standby module draws with the same library in the same process.
TEST_F(SystemGauge, HoldsTheDrawingLibraryWithoutEndingAnotherHoldersUse) {
    // Counts are compared with this starting value, since other holders may already exist. The
    // explicit startup and the connect add one each, hence before + 2.
    const int before = plat::gfx::StartupCount();
    ASSERT_EQ(plat::gfx::Startup(), plat::gfx::Status::Ok); // the other module's hold
    Call(SERVICE_CONNECT);
    EXPECT_EQ(plat::gfx::StartupCount(), before + 2);
    Call(SERVICE_DISCONNECT);
    EXPECT_EQ(plat::gfx::StartupCount(), before + 1) << "the other module still draws";
    plat::gfx::Shutdown();
    EXPECT_EQ(plat::gfx::StartupCount(), before);
}

TEST_F(SystemGauge, OtherServicesReadTheSimulator) {
    Call(SERVICE_PRE_UPDATE);
    EXPECT_EQ(SimData::GetFrameTime(), 0.0) << "no object, no reading";

    Call(SERVICE_CONNECT);
    host_.tokens[604] = 250.5;
    // The pair of connect and disconnect takes the count from 1 to 2 and back, so the object still
    // exists for the pre-draw below.
    for (int32_t service : {SERVICE_PRE_INSTALL, SERVICE_CONNECT, SERVICE_DISCONNECT})
        Call(service);
    EXPECT_EQ(SimData::GetFrameTime(), 0.0) << "install, connect and disconnect do not read";
    Call(SERVICE_PRE_DRAW);
    EXPECT_EQ(SimData::GetFrameTime(), 250.5);
}

} // namespace

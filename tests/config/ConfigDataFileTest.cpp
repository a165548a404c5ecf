// The configuration file: deciphering, checks, the listener registry and the tool's round trip.
#include "core/ConfigCipher.h"
#include "core/ConfigDataFile.h"
#include "platform/files/Files.h"
#include "platform/profile/Profile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

// Checks how configuration text is enciphered, loaded from a file under a private temporary root
// and handed to registered listeners. A test writes an enciphered file, loads it and compares a
// shared call log, in which each fake listener notes its number and the value it read, so both
// order and content are tested. The root must be set before the load and is put back afterwards,
// since it is shared by the whole process. Further tests cover the cipher, the module name rule
// and the installed sources without that fixture.
constexpr const char* kPath = "Tovra\\Orvav2\\Data\\Orva.bin";

struct Call {
    int listener;
    std::string what;
    // Lets a whole log be compared with an expected list, so a missing, extra or misplaced call
    // fails the test.
    bool operator==(const Call&) const = default;
};

class FakeListener : public ConfigListener {
public:
    FakeListener(int id, std::vector<Call>& log) : id_(id), log_(log) {}
    void ResetBrightness() override { log_.push_back({id_, "reset"}); }
    void LoadConfig(const std::string& path) override {
        log_.push_back({id_, plat::ini::GetString(path, "PFD", "SizeX", "<none>")});
    }

private:
    int id_;
    std::vector<Call>& log_;
};

class ConfigFile : public ::testing::Test {
protected:
    // The process number keeps test programs running side by side out of each other's folders.
    // Tests within one process reuse the same folder, so the destructor has to empty it.
    ConfigFile() : root(fs::temp_directory_path() / ("orva_config_" + std::to_string(::getpid()))) {
        fs::create_directories(root / "Tovra/Orvav2/Data");
        previousRoot = plat::files::Root();
        plat::files::SetRoot(root);
        config.SetFailureHandler([this] { ++failures; });
    }
    ~ConfigFile() override {
        plat::files::SetRoot(previousRoot);
        fs::remove_all(root);
    }
    // The temporary stream closes at the end of the statement, so the bytes are on disk before a
    // following Load. A second call replaces the earlier file.
    void WriteBin(const std::string& bytes) {
        std::ofstream(root / "Tovra/Orvav2/Data/Orva.bin", std::ios::binary) << bytes;
    }
    std::vector<std::string> FilesOnDisk() const {
        std::vector<std::string> names;
        for (const auto& e : fs::recursive_directory_iterator(root))
            if (e.is_regular_file())
                names.push_back(e.path().filename().string());
        return names;
    }

    fs::path root, previousRoot;
    ConfigDataFile config;
    std::vector<Call> log;
    int failures = 0;
};

TEST(ConfigCipher, WorkedVectorAndChecks) {
    const auto bin = ConfigCipher::Encipher("A", 0x00);
    ASSERT_TRUE(bin);
    ASSERT_EQ(bin->size(), 3u);
    EXPECT_EQ(ConfigCipher::Decipher(*bin), "A");
    // Two bytes are added to the text, so "A" gives three, and the flipped bit is in the middle
    // one.
    std::string corrupt = *bin;
    corrupt[1] ^= 0x01;
    EXPECT_FALSE(ConfigCipher::Decipher(corrupt)) << "one changed bit fails the check";
    EXPECT_FALSE(ConfigCipher::Decipher(std::string(1, 'x')));
    // With the two added bytes this text would be 40,961 bytes, one over the limit; the next one
    // fills exactly 40,960.
    EXPECT_FALSE(ConfigCipher::Encipher(std::string(ConfigCipher::kMaxFileBytes - 1, 'x')));
    EXPECT_TRUE(ConfigCipher::Encipher(std::string(ConfigCipher::kMaxFileBytes - 2, 'x')));
}

// A row that does not load may leave sizeX null, because LoadOutcome turns it into a string only
// when loads is true.
struct FileCase {
    // Also serves as the suffix of the test's name, so it must be unique and alphanumeric;
    // "missing" is compared in the test itself.
    const char* name;
    std::string bytes;
    bool loads;
    const char* sizeX; // what the listener reads, when it loads
};

std::string LongFile() {
    // Only the first 40,960 bytes count: here they are a whole file, and the bytes after them are
    // never read.
    std::string text = "[PFD]\nSizeX = 500\n";
    text += std::string(ConfigCipher::kMaxFileBytes + 100 - text.size(), ';');
    // The text is cut to 40,958 characters so that its enciphered form is exactly 40,960 bytes.
    // With the 120 bytes appended below, the file is 41,080 bytes long.
    std::string plain = ConfigCipher::Encipher(text.substr(0, ConfigCipher::kMaxFileBytes - 2)).value();
    return plain + std::string(120, 'x');
}

class Files : public ConfigFile, public ::testing::WithParamInterface<FileCase> {};

TEST_P(Files, LoadOutcome) {
    const FileCase& c = GetParam();
    // Only the "missing" row gets no file at all. The "empty" row still writes two bytes, the
    // enciphered form of no text.
    if (!c.bytes.empty() || std::string(c.name) != "missing")
        WriteBin(c.bytes);
    FakeListener listener(1, log);
    config.AddListener(&listener);
    EXPECT_EQ(config.Load(kPath), c.loads);
    EXPECT_EQ(config.IsLoaded(), c.loads);
    // A refused file calls the failure handler exactly once, and a good one does not call it.
    EXPECT_EQ(failures, c.loads ? 0 : 1);
    if (c.loads)
        EXPECT_EQ(log, (std::vector<Call>{{1, c.sizeX}}));
    else
        EXPECT_TRUE(log.empty());
    EXPECT_EQ(FilesOnDisk(), c.name == std::string("missing") ? std::vector<std::string>{}
                                                            : std::vector<std::string>{"Orva.bin"})
        << "no plain text is left on disk";
}

std::string WrongCheck() {
    std::string bin = ConfigCipher::Encipher("[PFD]\nSizeX = 500\n").value();
    // One bit changes and the length stays at 20 bytes, so the refusal has to come from the
    // content and not from the size.
    bin.back() ^= 0x10;
    return bin;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Files,
    ::testing::Values(FileCase{"missing", "", false, nullptr}, FileCase{"oneByte", "x", false, nullptr},
                      FileCase{"empty", ConfigCipher::Encipher("").value(), true, "<none>"},
                      FileCase{"good", ConfigCipher::Encipher("[PFD]\nSizeX = 500\n").value(), true, "500"},
                      FileCase{"wrongCheck", WrongCheck(), false, nullptr},
                      FileCase{"tooLongReadAsItsFirstBytes", LongFile(), true, "500"}),
    [](const auto& info) { return info.param.name; });

TEST_F(ConfigFile, ListenersAreCalledInRegistrationOrderAndLateOnesAtOnce) {
    WriteBin(ConfigCipher::Encipher("[PFD]\nSizeX = 640\n").value());
    FakeListener a(1, log), b(2, log), late(3, log);
    config.AddListener(&a);
    config.AddListener(&b);
    std::string tuned;
    config.SetTuningLoader([&](const std::string& name) { tuned = plat::ini::GetString(name, "PFD", "SizeX", ""); });
    ASSERT_TRUE(config.Load(kPath));
    EXPECT_EQ(tuned, "640") << "the tuning loader runs after the listeners";
    // The text is already loaded here, so registering calls LoadConfig straight away and the third
    // entry appears without another Load.
    config.AddListener(&late);
    EXPECT_EQ(log, (std::vector<Call>{{1, "640"}, {2, "640"}, {3, "640"}}));

    log.clear();
    config.RemoveListener(&b);
    config.NotifyReset();
    EXPECT_EQ(log, (std::vector<Call>{{1, "reset"}, {3, "reset"}}));
}

TEST_F(ConfigFile, RegistryRefusesTheThirtyFourthListenerAndDuplicates) {
    std::vector<std::unique_ptr<FakeListener>> listeners;
    for (int i = 0; i < ConfigDataFile::kMaxListeners; ++i) {
        // Each listener has its own allocation, so the registered pointers stay valid while the
        // vector grows.
        listeners.push_back(std::make_unique<FakeListener>(i, log));
        ASSERT_TRUE(config.AddListener(listeners.back().get()));
    }
    FakeListener extra(99, log);
    EXPECT_FALSE(config.AddListener(&extra));
    EXPECT_FALSE(config.AddListener(listeners.front().get()));
    EXPECT_FALSE(config.AddListener(nullptr));
    EXPECT_EQ(config.ListenerCount(), ConfigDataFile::kMaxListeners);
    config.NotifyReset();
    // Nothing was loaded, so registering logged nothing and the entries come from the reset alone:
    // one for each accepted listener, none for the refused.
    EXPECT_EQ(log.size(), size_t(ConfigDataFile::kMaxListeners));
}

TEST_F(ConfigFile, FailedReloadKeepsTheLoadedText) {
    WriteBin(ConfigCipher::Encipher("[PFD]\nSizeX = 640\n").value());
    ASSERT_TRUE(config.Load(kPath));
    WriteBin("x");
    // The one-byte file is refused, but the earlier text stays in place: LoadedName still leads to
    // 640.
    EXPECT_FALSE(config.Load(""));
    EXPECT_TRUE(config.IsLoaded());
    EXPECT_EQ(plat::ini::GetString(config.LoadedName(), "PFD", "SizeX", ""), "640");
}

TEST(ModuleName, OnlyTheSharedLibraryEndingLoads) {
    // The ending is matched without regard to case, and a bare "so" with no dot before it does not
    // count.
    EXPECT_TRUE(ConfigDataFile::IsLoadableModuleName("Orva.so"));
    EXPECT_TRUE(ConfigDataFile::IsLoadableModuleName("ORVA.SO"));
    EXPECT_FALSE(ConfigDataFile::IsLoadableModuleName("Orva.gau"));
    EXPECT_FALSE(ConfigDataFile::IsLoadableModuleName("Orva.dll"));
    EXPECT_FALSE(ConfigDataFile::IsLoadableModuleName("so"));
    // This test program is no module, so it never loads the installed file.
    ConfigDataFile config;
    EXPECT_FALSE(config.LoadInstalled());
    EXPECT_FALSE(config.IsLoaded());
}

TEST(ConfigTool, RoundTripOfTheInstalledSources) {
    for (const char* module : {"Orva", "Nodu"}) {
        // Binary mode keeps line ends as they are, so the round trip is compared byte for byte.
        std::ifstream source(std::string(ORVA_SOURCE_DIR) + "/data/config/" + module + ".ini", std::ios::binary);
        const std::string text(std::istreambuf_iterator<char>(source), {});
        ASSERT_FALSE(text.empty());
        const auto bin = ConfigCipher::Encipher(text);
        ASSERT_TRUE(bin);
        EXPECT_NE(bin->find("[PFD]"), 0u);
        EXPECT_EQ(bin->find("[PFD]"), std::string::npos) << "enciphered";
        EXPECT_EQ(ConfigCipher::Decipher(*bin), text);
    }
}

} // namespace

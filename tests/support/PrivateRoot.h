// A simulator root of the test's own for the time it runs: the tests of one program run as processes
// side by side, and those that save the flight or write routes must not share the files they write.
#pragma once

#include "platform/files/Files.h"

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

class PrivateRoot {
public:
    PrivateRoot() : previous_(plat::files::Root()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "orva-root-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            return;
        root_ = pattern;
        std::filesystem::create_directories(root_ / "Tovra" / "Orvav2" / "FMGC");
        plat::files::SetRoot(root_);
    }
    ~PrivateRoot() {
        plat::files::SetRoot(previous_);
        std::error_code ignored;
        if (!root_.empty())
            std::filesystem::remove_all(root_, ignored);
    }
    PrivateRoot(const PrivateRoot&) = delete;
    PrivateRoot& operator=(const PrivateRoot&) = delete;

    bool Made() const { return !root_.empty(); }

private:
    std::filesystem::path previous_, root_;
};

// A temporary simulator root holding a navigation database built from the schema and an SQL script.
#pragma once

#include "platform/db/Database.h"
#include "platform/files/Files.h"
#include "tools/navimport/NavImporter.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

class TestRoot {
public:
    // A folder made anew: one named after the process could be a folder an earlier run left behind.
    TestRoot() {
        std::string pattern = (std::filesystem::temp_directory_path() / "navdb-test-XXXXXX").string();
        if (!mkdtemp(pattern.data())) ADD_FAILURE() << "no temporary folder";
        path_ = pattern;
        std::filesystem::create_directories(path_ / "Tovra" / "NavDB");
        plat::files::SetRoot(path_);
    }
    ~TestRoot() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TestRoot(const TestRoot&) = delete;
    TestRoot& operator=(const TestRoot&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path Database() const { return path_ / "Tovra" / "NavDB" / "nd.mdb"; }

    // Writes nd.mdb from the given script; with schema set, the tables and indexes come first.
    void WriteDatabase(const std::string& script, bool schema = true) const {
        plat::db::Connection db;
        ASSERT_TRUE(db.Open(Database(), plat::db::OpenMode::ReadWrite)) << db.LastError();
        if (schema) {
            ASSERT_TRUE(db.ExecuteScript(navimport::NavSchemaSql())) << db.LastError();
            ASSERT_TRUE(db.ExecuteScript(navimport::NavIndexSql())) << db.LastError();
        }
        ASSERT_TRUE(db.ExecuteScript(script)) << db.LastError();
    }

    static std::string Fixture() {
        std::ifstream in(std::string(ORVA_SOURCE_DIR) + "/tests/navdb/fixture.sql");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    void WriteFile(const std::string& name, const std::string& text) const {
        std::ofstream(path_ / name, std::ios::binary) << text;
    }

private:
    std::filesystem::path path_;
};

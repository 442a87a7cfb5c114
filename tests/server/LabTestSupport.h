// A lab server on a free loopback port with its own data folder and a clock the test sets, plus the
// pictures and the database snapshot the tests compare. On the SQLite store by default, or on a database of
// its own in the test PostgreSQL cluster (see scripts/test-postgres) when OnPostgres() says so.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "TestHttpClient.h"
#include "app/LabServer.h"

namespace ht::test {

using Json = nlohmann::ordered_json;

std::string MakeJpeg(int width, int height);
std::string MakePng(int width, int height);
// Only the signature and the header of a PNG that claims the given size; no pixel data.
std::string PngHeaderOnly(uint32_t width, uint32_t height);

// The test cluster's address (its database "postgres", as its superuser): HT_TEST_POSTGRES_URL, or what the
// CTest fixture's scripts/test-postgres wrote. Empty when there is none: the caller fails, loudly.
std::string TestPostgresUrl();
// A fresh, empty database in the test cluster, named after `key`, and its address (dropped first if left).
std::string CreateTestDatabase(const std::string& key);
void DropTestDatabase(const std::string& key);

class LabServerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    virtual bool OnPostgres() const { return false; }

    // Tests that need other rules change `config_` and call Restart().
    void Restart();
    void SetNow(const std::string& text);
    std::string NowText() const;

    Reply Call(const std::string& endpoint, const Fields& fields);  // url-encoded POST to "api/" + endpoint
    Json CallJson(const std::string& endpoint, const Fields& fields);
    Reply Upload(const Fields& fields, const std::string& picture, const std::string& contentType = "image/jpg");

    // Shortcuts for the common steps; each asserts its success.
    void CreateUser(const std::string& name, const std::string& deviceId);
    void CreateAnimatronic(const std::string& deviceId, const std::string& name = "Bob",
                           const std::string& language = "English");

    // Every row of every table and the names in the pictures folder: equal snapshots mean nothing changed.
    std::string StoredState() const;

    lab::LabServerConfig config_;
    std::filesystem::path dataDir_;
    std::string databaseKey_;  // the test's PostgreSQL database, when on PostgreSQL
    std::unique_ptr<lab::LabServer> server_;
    std::string base_;
    std::ostringstream log_;
    std::atomic<int64_t> nowSeconds_{0};
};

}  // namespace ht::test

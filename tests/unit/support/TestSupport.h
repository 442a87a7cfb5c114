// Helpers shared by the unit tests.
#pragma once

#include <string>

namespace ht::test {

/// A fresh empty folder under the system's temporary folder, removed when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

/// The repository's root (set by CTest), for tests that read the game's own assets.
std::string SourceDir();

}  // namespace ht::test

/*
 * Creates and removes temporary test folders and locates the repository.
 */
#include "support/TestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace ht::test {

TempDir::TempDir() {
    // mkdtemp replaces the X's in place, so the path is taken afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "hollowtide-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    // Taking an error code keeps remove_all from throwing filesystem errors.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::string SourceDir() {
    const char* dir = std::getenv("HT_TEST_SOURCE_DIR");
    return dir ? dir : HT_SOURCE_DIR_FALLBACK;
}

}  // namespace ht::test

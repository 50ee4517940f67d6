#pragma once
// A test that reads packaged files says which one is missing (and which build target makes it)
// instead of failing later on an empty read.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>

namespace TestCommon {

struct PackagedFile {
    const char* name;    // relative to the packaged folder of the build
    const char* target;  // the build target that makes it
};

inline ::testing::AssertionResult PackagedFilesExist(std::initializer_list<PackagedFile> files) {
    for (const PackagedFile& f : files) {
        const std::filesystem::path path = std::filesystem::path(BB_ASSETS_DIR) / f.name;
        if (!std::filesystem::exists(path))
            return ::testing::AssertionFailure()
                   << "the packaged file " << path.string() << " is missing; build the target " << f.target;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace TestCommon

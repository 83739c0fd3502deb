#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace glyphfeed {

// A fresh folder under the system's temporary directory, named "<prefix>-" and six random letters
// or digits, for its owner alone, removed with everything in it when the object goes. Portable: the
// Windows tests use it too.
class ScratchDirectory {
public:
    explicit ScratchDirectory(const std::string& prefix)
    {
        static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        const std::filesystem::path parent = std::filesystem::temp_directory_path();
        std::random_device seed;
        std::mt19937 generator(seed());
        std::uniform_int_distribution<std::size_t> letter(0, sizeof kLetters - 2);
        std::error_code error;
        // A name another test took already is tried again with other letters.
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::string name = prefix + "-";
            for (int i = 0; i < 6; ++i)
                name += kLetters[letter(generator)];
            const std::filesystem::path candidate = parent / name;
            if (std::filesystem::create_directory(candidate, error)) {
                path_ = candidate;
                std::filesystem::permissions(path_, std::filesystem::perms::owner_all, error);
                return;
            }
            if (error && error != std::errc::file_exists)
                throw std::filesystem::filesystem_error("cannot create a temporary folder", candidate, error);
        }
        throw std::filesystem::filesystem_error("no free name for a temporary folder", parent / (prefix + "-"),
                                                std::make_error_code(std::errc::file_exists));
    }
    ~ScratchDirectory()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// Makes a folder the working directory while the object lives, then returns to the previous one.
// Declare it after the ScratchDirectory it enters, so that the folder is left before it is removed.
class WorkingDirectoryScope {
public:
    explicit WorkingDirectoryScope(const std::filesystem::path& folder) : previous_(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    ~WorkingDirectoryScope()
    {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
    }
    WorkingDirectoryScope(const WorkingDirectoryScope&) = delete;
    WorkingDirectoryScope& operator=(const WorkingDirectoryScope&) = delete;

private:
    std::filesystem::path previous_;
};

}  // namespace glyphfeed

#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace drowsel {

using Bytes = std::vector<std::uint8_t>;

// The program's current directory: files are named by their bare DOS names and live in one host
// directory. Knows nothing of what the files hold.
class Disk {
public:
    explicit Disk(std::filesystem::path directory) : directory_(std::move(directory)) {}
    virtual ~Disk() = default;

    const std::filesystem::path& directory() const { return directory_; }
    std::filesystem::path pathOf(std::string_view bareName) const { return directory_ / std::string(bareName); }

    // The whole file, or nothing when it does not exist or cannot be read.
    virtual std::optional<Bytes> read(std::string_view bareName) const;
    virtual bool exists(std::string_view bareName) const;
    // Deletes the file if it is there; returns false only when it is there and could not be removed.
    virtual bool remove(std::string_view bareName);
    // Replaces the file's contents in one step: the bytes go to a temporary file beside it, which is
    // then renamed over it, so a crash or a full disk never leaves a short file. An existing file keeps
    // its permission bits; a new one is readable and writable by its owner only. Returns an empty string
    // on success, else the error in words.
    virtual std::string replace(std::string_view bareName, const Bytes& bytes);

private:
    std::filesystem::path directory_;
};

} // namespace drowsel

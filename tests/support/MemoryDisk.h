#pragma once

// A current directory held in memory, for feeding the file readers bytes that never touch the host's
// file system (fuzzing, damaged files).

#include "display/Disk.h"

#include <map>
#include <string>

namespace drowsel::testing {

class MemoryDisk : public Disk {
public:
    MemoryDisk() : Disk("/nonexistent-memory-disk") {}

    void put(std::string_view bareName, Bytes bytes) { files_[std::string(bareName)] = std::move(bytes); }
    const std::map<std::string, Bytes, std::less<>>& files() const { return files_; }

    std::optional<Bytes> read(std::string_view bareName) const override {
        const auto found = files_.find(bareName);
        if (found == files_.end()) return std::nullopt;
        return found->second;
    }
    bool exists(std::string_view bareName) const override { return files_.contains(bareName); }
    bool remove(std::string_view bareName) override {
        if (const auto found = files_.find(bareName); found != files_.end()) files_.erase(found);
        return true;
    }
    std::string replace(std::string_view bareName, const Bytes& bytes) override {
        put(bareName, bytes);
        return {};
    }

private:
    std::map<std::string, Bytes, std::less<>> files_;
};

} // namespace drowsel::testing

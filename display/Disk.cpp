/*
 * Reads, tests, deletes and replaces files by bare name, reporting file errors through return
 * values. A replacement is written, synced and closed before the rename, so the old contents stay
 * in place until the new ones are complete.
 */
#include "display/Disk.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace drowsel {

std::optional<Bytes> Disk::read(std::string_view bareName) const {
    std::ifstream in(pathOf(bareName), std::ios::binary);
    if (!in) return std::nullopt;
    // The extra parentheses keep this from parsing as a function declaration. An empty file gives
    // an empty vector, not nullopt.
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

bool Disk::exists(std::string_view bareName) const {
    std::error_code error;
    return std::filesystem::is_regular_file(pathOf(bareName), error);
}

bool Disk::remove(std::string_view bareName) {
    std::error_code error;
    // A missing file sets no error, so the error code is tested, not the result.
    std::filesystem::remove(pathOf(bareName), error);
    return !error;
}

namespace {

std::string describe(const std::string& what, const std::filesystem::path& path, int error) {
    return what + " " + path.filename().string() + ": " + std::strerror(error);
}

bool writeAll(int fd, const Bytes& bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        // write may take only part of the bytes, so each pass resumes at the count already
        // written.
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

std::string Disk::replace(std::string_view bareName, const Bytes& bytes) {
    const auto target = pathOf(bareName);
    const auto temporary = pathOf(std::string(bareName) + ".new");
    mode_t permissions = S_IRUSR | S_IWUSR; // the file may hold a password
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0) permissions = existing.st_mode & 07777;

    // The umask trims open's mode, and a leftover .new file keeps its old one, hence the fchmod
    // that follows.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, permissions);
    if (fd < 0) return describe("Cannot create", temporary, errno);
    ::fchmod(fd, permissions);
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0) {
        // Saved first, because close and unlink may overwrite errno.
        const int error = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        return describe("Cannot write", temporary, error);
    }
    // close can still report a failed write, so it is checked before the target is touched.
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return describe("Cannot write", temporary, error);
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return describe("Cannot replace", target, error);
    }
    return {};
}

} // namespace drowsel

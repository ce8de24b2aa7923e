/*
 * Replaces files, sets them aside and creates folders through POSIX calls. A write goes to a
 * hidden temporary beside the target, is flushed, then renamed over it, and last the folder is
 * flushed. temporaryPrefix() names the temporary for both the writer and removeStaleTemporaries(),
 * so the two depend on the same pattern. Failures come back as return values, and no state is kept
 * between calls.
 */
#include "engine/io/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "engine/base/Log.h"
#include "engine/io/WriteAll.h"

namespace engine {
namespace {

// Cuts the path as text, without asking the file system: "a/b.txt" gives "a", "b.txt" gives "."
// and "/b.txt" gives "/".
std::string parentFolder(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    if (slash == 0) {
        return "/";
    }
    return path.substr(0, slash);
}

std::string baseName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "<folder>/.<name>.tmp-": the temporaries of one file, told apart by six more characters.
std::string temporaryPrefix(const std::string& path) {
    std::string prefix = parentFolder(path);
    prefix += "/.";
    prefix += baseName(path);
    prefix += ".tmp-";
    return prefix;
}

// Flushes the folder's list of entries, which is where a rename is recorded; flushing the file
// alone does not cover it.
bool syncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    int rc = ::fsync(fd);
    // close() may change errno, so the value left by fsync is taken first.
    int fsyncErrno = errno;
    ::close(fd);
    // Some file systems refuse fsync on a folder; the rename itself already happened.
    bool ok = rc == 0 || fsyncErrno == EINVAL || fsyncErrno == EROFS;
    if (!ok) {
        errno = fsyncErrno;  // for the caller's log line
    }
    return ok;
}

// lstat does not follow links, so a symbolic link whose target is missing still counts as a taken
// name.
bool pathExists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

bool writeFileAtomically(const std::string& path, std::string_view bytes) {
    if (path.empty() || path.back() == '/') {
        logWarning("FileUtils: cannot write \"%s\": not a file path", path.c_str());
        errno = EINVAL;
        return false;
    }
    const std::string folder = parentFolder(path);
    std::string tmp = temporaryPrefix(path);
    tmp.append("XXXXXX");
    // The temporary lies in the target's folder because rename() cannot cross file systems.
    // mkostemp replaces the six X's in `tmp` and creates a new file, so a leftover temporary is
    // not reused.
    int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        logWarning("FileUtils: cannot write \"%s\": %s", path.c_str(), std::strerror(err));
        errno = err;
        return false;
    }
    // The steps run in order until one fails, and failedStep names that one. fsync has to come
    // before the rename, or a power cut could leave the target's name on incomplete content.
    const char* failedStep = nullptr;
    int savedErrno = 0;
    // mkostemp creates the file with mode 0600; without this step the replaced file would be
    // readable by its owner alone.
    if (::fchmod(fd, 0644) != 0) {
        failedStep = "chmod";
    } else if (!writeAll(fd, bytes)) {
        failedStep = "write";
    } else if (::fsync(fd) != 0) {
        failedStep = "fsync";
    }
    if (failedStep) {
        savedErrno = errno;
    }
    // close() runs even after a failed step, so the descriptor is not leaked. Its own error counts
    // only when nothing failed earlier, which keeps the first cause in savedErrno.
    if (::close(fd) != 0 && !failedStep) {
        failedStep = "close";
        savedErrno = errno;
    }
    if (!failedStep && ::rename(tmp.c_str(), path.c_str()) != 0) {
        failedStep = "rename";
        savedErrno = errno;
    }
    if (failedStep) {
        ::unlink(tmp.c_str());
        logWarning("FileUtils: cannot write \"%s\" (%s): %s", path.c_str(), failedStep,
                   std::strerror(savedErrno));
        // The unlink and the logging may have changed errno, so the failed step's value is put
        // back for the caller.
        errno = savedErrno;
        return false;
    }
    if (!syncFolder(folder)) {
        // The new content is in place; only its durability across a power cut is in doubt.
        logWarning("FileUtils: wrote \"%s\" but could not flush its folder: %s", path.c_str(),
                   std::strerror(errno));
    }
    return true;
}

std::optional<std::string> resolveFileLink(const std::string& path, std::string* why) {
    struct stat st {};
    // A path with nothing there is returned unchanged too, since a new file can be written under
    // that name.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
        return path;
    }
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) != nullptr) {
        return std::string(resolved);
    }
    const int err = errno;
    char target[PATH_MAX];
    // readlink adds no terminator, so one byte is kept free for it. If it fails, n is -1 and the
    // target reads as empty.
    const ssize_t n = ::readlink(path.c_str(), target, sizeof target - 1);
    target[n > 0 ? n : 0] = '\0';
    if (why != nullptr) {
        *why = "it is a symbolic link to \"" + std::string(target) + "\", which leads nowhere (" +
               std::strerror(err) + ")";
    }
    return std::nullopt;
}

bool writeRegularFileAtomically(const std::string& path, std::string_view bytes) {
    struct stat st {};
    // lstat looks at the link itself, so even a link to a regular file is refused. A path with
    // nothing there goes on to the write.
    if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        logWarning("FileUtils: will not write \"%s\": something other than a regular file is there",
                   path.c_str());
        return false;
    }
    return writeFileAtomically(path, bytes);
}

std::string moveFileAside(const std::string& path, const std::string& reason) {
    if (!pathExists(path)) {
        return "";
    }
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    // Names are built by appending in place: GCC 12 reports a false -Wrestrict on chains of
    // std::string operator+ at -O3.
    std::string base = path;
    base.append(".damaged-").append(stamp);
    std::string target = base;
    // Tries "-2" up to "-999". rename() would silently replace an existing file, so the last name
    // is tested again below and the move is given up if it is taken.
    for (int n = 2; pathExists(target) && n < 1000; ++n) {
        target.assign(base).append("-").append(std::to_string(n));
    }
    if (pathExists(target) || ::rename(path.c_str(), target.c_str()) != 0) {
        logWarning("FileUtils: damaged file \"%s\"%s%s%s could not be moved aside: %s",
                   path.c_str(), reason.empty() ? "" : " (", reason.c_str(),
                   reason.empty() ? "" : ")", std::strerror(errno));
        return "";
    }
    syncFolder(parentFolder(path));
    logWarning("FileUtils: damaged file \"%s\"%s%s%s kept as \"%s\"", path.c_str(),
               reason.empty() ? "" : " (", reason.c_str(), reason.empty() ? "" : ")",
               target.c_str());
    return target;
}

int removeStaleTemporaries(const std::string& path) {
    const std::string folder = parentFolder(path);
    // readdir gives bare names, so the folder and its slash are cut off: "saves/a.plist" leaves
    // ".a.plist.tmp-", 13 characters, and only names of 19 can match.
    const std::string prefix = temporaryPrefix(path).substr(folder.size() + 1);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) {
        return 0;
    }
    int removed = 0;
    while (struct dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        // mkostemp's pattern: the prefix and six more characters.
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) {
            continue;
        }
        std::string stale = folder;
        stale.append("/").append(name);
        if (::unlink(stale.c_str()) == 0) {
            ++removed;
        }
    }
    ::closedir(dir);
    return removed;
}

bool createDirectories(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        return S_ISDIR(st.st_mode);
    }
    std::string parent = parentFolder(path);
    if (parent != path && parent != "." && parent != "/") {
        // The result can be ignored because a parent that is still missing makes the mkdir below
        // fail. "a/b/c" creates "a", then "a/b", then "a/b/c".
        createDirectories(parent);
    }
    // EEXIST is let through: another process may have made the folder meanwhile, or, for "a/b/",
    // the call for the parent "a/b" already did. The stat below then decides whether it really is
    // a folder.
    if (::mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) {
        return false;
    }
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace engine

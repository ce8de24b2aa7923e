/*
 * Finds resources by name, and reads and writes whole files. A read by name resolves it with
 * fullPathForFilename(), takes the bytes from the resource source and, for a property list, parses
 * them and checks the kind of the root; a write takes its path as given and goes through
 * writeFileAtomically(). Const methods fill in the resource root and the cache of found paths on
 * first need. Cached paths are built from the root and the search paths, so a setter that changes
 * either must also clear the cache.
 */
#include "engine/io/FileUtils.h"

#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/base/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/Plist.h"
#include "engine/io/ResourceSource.h"

namespace engine {
namespace {

// A static inside a function is built on first use, so the slot is ready even when other static
// initialisers ask for it.
std::unique_ptr<FileUtils>& instanceSlot() {
    static std::unique_ptr<FileUtils> instance;
    return instance;
}

bool isAbsolute(const std::string& path) {
    return !path.empty() && path.front() == '/';
}

bool isFolder(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Keeps a lone "/" and leaves "" as it is: "res//" becomes "res".
std::string withoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

std::string joinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) {
        return name;
    }
    if (folder.back() == '/') {
        return folder + name;
    }
    return folder + "/" + name;
}

std::string currentFolder() {
    char buf[PATH_MAX];
    if (::getcwd(buf, sizeof buf)) {
        return buf;
    }
    return ".";
}

// The first folder, from `start` upward, that holds a "res" folder (or, with an install name,
// "share/<name>/res", which makes share/<name> the answer); "" when none does.
std::string findFolderHoldingRes(std::string start, const std::string& installName) {
    // For "/opt/game/bin" with the install name "quorrel" this tests bin/res,
    // bin/share/quorrel/res, /opt/game/res and /opt/game/share/quorrel/res, and then goes on to
    // "/opt" and "/". At each level a plain "res" wins over the installed layout. An empty start
    // gives "" at once.
    start = withoutTrailingSlashes(start);
    while (!start.empty()) {
        if (isFolder(joinPath(start, "res"))) {
            return start;
        }
        if (!installName.empty()) {
            std::string installed = joinPath(joinPath(start, "share"), installName);
            if (isFolder(joinPath(installed, "res"))) {
                return installed;
            }
        }
        size_t slash = start.find_last_of('/');
        // "/" has been tested by now and has no parent; a relative name without a slash ends here
        // as well.
        if (slash == std::string::npos || start == "/") {
            break;
        }
        start = slash == 0 ? "/" : start.substr(0, slash);
    }
    return "";
}

std::string executableFolder() {
    char buf[PATH_MAX];
    // readlink does not terminate the buffer, so the string below is built from the returned
    // length.
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) {
        return "";
    }
    std::string exe(buf, static_cast<size_t>(n));
    size_t slash = exe.find_last_of('/');
    return slash == std::string::npos ? "" : exe.substr(0, slash);
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) {
        slot.reset(new FileUtils());
    }
    return slot.get();
}

// Pointers obtained from getInstance() dangle after this; the next getInstance() builds a new
// object with default settings.
void FileUtils::destroyInstance() {
    instanceSlot().reset();
}

void FileUtils::setResourceRoot(const std::string& dir) {
    m_resourceRoot = withoutTrailingSlashes(dir);
    // The cached paths start with the old root, so they must go with it.
    m_fullPathCache.clear();
}

// Read only while the root is being searched for; a root already found or set stays as it is.
void FileUtils::setInstallName(const std::string& name) {
    m_installName = name;
}

const std::string& FileUtils::getResourceRoot() const {
#ifdef __ANDROID__
    // The app package's assets are named from their own root, unless one is set.
    return m_resourceRoot;
#endif
    // The search runs once and its answer is stored, so a later change of the current folder does
    // not move the root.
    if (m_resourceRoot.empty()) {
        std::string found = findFolderHoldingRes(executableFolder(), m_installName);
        if (found.empty()) {
            found = findFolderHoldingRes(currentFolder(), m_installName);
        }
        m_resourceRoot = found.empty() ? currentFolder() : found;
    }
    return m_resourceRoot;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    m_searchPaths.clear();
    for (const std::string& p : paths) {
        std::string clean = p.empty() ? p : withoutTrailingSlashes(p);
        // Compared after the slashes are trimmed, so "res" and "res/" count as one entry and the
        // first position is kept.
        if (std::find(m_searchPaths.begin(), m_searchPaths.end(), clean) == m_searchPaths.end()) {
            m_searchPaths.push_back(clean);
        }
    }
    m_fullPathCache.clear();
}

const std::vector<std::string>& FileUtils::getSearchPaths() const {
    return m_searchPaths;
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::string clean = path.empty() ? path : withoutTrailingSlashes(path);
    auto existing = std::find(m_searchPaths.begin(), m_searchPaths.end(), clean);
    if (existing != m_searchPaths.end()) {
        if (!front) {
            // The order has not changed, so the cached paths still hold.
            return;
        }
        // Erased first so that the path is not listed twice: with "a", "b", putting "b" in front
        // gives "b", "a".
        m_searchPaths.erase(existing);
    }
    if (front) {
        m_searchPaths.insert(m_searchPaths.begin(), clean);
    } else {
        m_searchPaths.push_back(clean);
    }
    m_fullPathCache.clear();
}

// With the root "/g", the entry "" gives "/g/" and the name "x.png" then "/g/x.png". With an empty
// root the entry "res" stays "res", without a leading slash.
std::string FileUtils::searchFolder(const std::string& searchPath) const {
    if (isAbsolute(searchPath)) {
        return searchPath;
    }
    return joinPath(getResourceRoot(), searchPath);
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) {
        logWarning("FileUtils: cannot find a file with an empty name");
        return "";
    }
    if (isAbsolute(name)) {
        // Returned without a check that the file exists, so a missing one shows up only when it is
        // read.
        return name;
    }
    auto cached = m_fullPathCache.find(name);
    if (cached != m_fullPathCache.end()) {
        // A hit is not tested again, so a file deleted since then is still reported until the
        // cache is cleared.
        return cached->second;
    }
    const ResourceSource& source = resourceSource();
    for (const std::string& searchPath : m_searchPaths) {
        std::string candidate = joinPath(searchFolder(searchPath), name);
        if (source.isFile(candidate)) {
            m_fullPathCache.emplace(name, candidate);
            return candidate;
        }
    }
    if (source.isFile(name)) {
        // Neither this match nor a miss is cached, so a file that appears later in a search path
        // is found on the next call.
        return name;
    }
    logWarning("FileUtils: file \"%s\" not found in the search paths", name.c_str());
    return "";
}

// Looks in the same places as fullPathForFilename(), but without a log line for a miss and without
// using or filling the cache.
bool FileUtils::isFileExist(const std::string& path) const {
    if (path.empty()) {
        return false;
    }
    const ResourceSource& source = resourceSource();
    if (isAbsolute(path)) {
        return source.isFile(path);
    }
    for (const std::string& searchPath : m_searchPaths) {
        if (source.isFile(joinPath(searchFolder(searchPath), path))) {
            return true;
        }
    }
    return source.isFile(path);
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
    if (isAbsolute(path)) {
        return isFolder(path);
    }
    // Folders are looked for under the root and then the current folder; the search paths play no
    // part.
    return isFolder(joinPath(getResourceRoot(), path)) || isFolder(path);
}

std::string FileUtils::getWritablePath() const {
    std::string dir = m_writablePath;
    if (dir.empty()) {
        const char* env = std::getenv("QUORREL_DATA_DIR");
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        // A variable that is set but empty counts as unset, and a relative XDG_DATA_HOME is passed
        // over. The environment is read on each call, as the choice is not stored.
        if (env && *env) {
            dir = env;
        } else if (xdg && isAbsolute(xdg)) {
            dir = joinPath(xdg, "quorrel");
        } else if (home && *home) {
            dir = joinPath(joinPath(home, ".local/share"), "quorrel");
        } else {
            dir = joinPath(currentFolder(), "quorrel-data");
        }
    }
    dir = withoutTrailingSlashes(dir);
    // When the folder cannot be created its path is returned all the same, so the caller learns of
    // the failure from its own write.
    if (!isFolder(dir) && !createDirectories(dir)) {
        logWarning("FileUtils: cannot create the writable folder \"%s\": %s", dir.c_str(),
                   std::strerror(errno));
    }
    return dir;
}

void FileUtils::setWritablePath(const std::string& dir) {
    m_writablePath = dir;
}

std::string FileUtils::resolveForReading(const std::string& nameOrPath) const {
    return fullPathForFilename(nameOrPath);
}

std::string FileUtils::getStringFromFile(const std::string& nameOrPath) const {
    std::string path = resolveForReading(nameOrPath);
    std::string text;
    // The failed lookup has already been logged, so no second line is written.
    if (path.empty()) {
        return text;
    }
    // max_size() as the limit means no practical cap on the length. An empty file and a failed
    // read both give "", and only the failure is logged.
    ResourceBytes read = resourceSource().read(path, text.max_size());
    if (read.status != ResourceBytes::Status::Ok) {
        logWarning("FileUtils: cannot read \"%s\": %s", path.c_str(), read.error.c_str());
        return text;
    }
    return std::move(read.bytes);
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& nameOrPath) const {
    // std::string can hold zero bytes, so binary content passes through it whole.
    std::string text = getStringFromFile(nameOrPath);
    return std::vector<uint8_t>(text.begin(), text.end());
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& path) const {
    return writeFileAtomically(path, text);
}

bool FileUtils::writeDataToFile(const std::vector<uint8_t>& data, const std::string& path) const {
    return writeFileAtomically(
        path, std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
}

PlistDocument FileUtils::readResourcePlist(const std::string& path) const {
    PlistDocument doc;
    // One byte more than a property list may hold, to tell "too large" from "just fits".
    ResourceBytes read = resourceSource().read(path, kMaxPlistFileBytes + 1);
    if (read.status != ResourceBytes::Status::Ok) {
        // Every failure other than NotFound becomes Unreadable, which says nothing about what the
        // file holds.
        doc.status = read.status == ResourceBytes::Status::NotFound ? PlistStatus::NotFound
                                                                    : PlistStatus::Unreadable;
        // An empty path gets its own wording in place of the source's error.
        doc.error = path.empty() ? "no file name" : read.error;
        return doc;
    }
    if (read.bytes.size() > kMaxPlistFileBytes) {
        doc.status = PlistStatus::Malformed;
        doc.error = "larger than " + std::to_string(kMaxPlistFileBytes) + " bytes";
        return doc;
    }
    return parsePlist(read.bytes);
}

Value FileUtils::readPlistRoot(const std::string& nameOrPath, Value::Type kind) const {
    std::string path = resolveForReading(nameOrPath);
    // The lookup has logged the miss; the null Value returned here is what the callers turn into
    // an empty map or array.
    if (path.empty()) {
        return {};
    }
    PlistDocument doc = readResourcePlist(path);
    if (doc.status != PlistStatus::Ok) {
        logWarning("FileUtils: cannot read property list \"%s\": %s", path.c_str(),
                   doc.error.c_str());
        return {};
    }
    // A list that parses but has the other kind of root is refused here, so a caller asking for a
    // dictionary does not receive an array.
    if (doc.root.type() != kind) {
        logWarning("FileUtils: property list \"%s\" does not hold %s", path.c_str(),
                   kind == Value::Type::Map ? "a dictionary" : "an array");
        return {};
    }
    // A member of a local object is not moved by a plain return, so std::move avoids copying the
    // whole tree.
    return std::move(doc.root);
}

ValueMap FileUtils::getValueMapFromFile(const std::string& nameOrPath) const {
    // Returned by value because the Value it is taken from is gone at the end of this statement.
    return readPlistRoot(nameOrPath, Value::Type::Map).asMap();
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& nameOrPath) const {
    return readPlistRoot(nameOrPath, Value::Type::Vector).asVector();
}

bool FileUtils::writeValueMapToFile(const ValueMap& map, const std::string& path) const {
    return writeFileAtomically(path, serializePlist(Value(map)));
}

bool FileUtils::writeValueVectorToFile(const ValueVector& vector, const std::string& path) const {
    return writeFileAtomically(path, serializePlist(Value(vector)));
}

// Forgets found paths only; the root and the search paths stay. Needed when files were added,
// moved or deleted while the settings stayed the same.
void FileUtils::purgeCachedEntries() {
    m_fullPathCache.clear();
}

}  // namespace engine

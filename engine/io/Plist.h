#pragma once
// XML property lists (Apple's "PLIST 1.0" format) to and from engine::Value.
//
// Reading accepts <dict>, <array>, <string>, <integer>, <real>, <true/>, <false/>, and keeps
// <date> and <data> as their text. Anything else (not XML, a key without a value, an unknown
// element, an integer that is not a whole number, a control character XML 1.0 does not allow,
// nesting deeper than kMaxPlistDepth) makes the whole document malformed: a damaged file is
// reported as damaged, never half-read.
//
// Writing produces the standard header, one element per line and tab indentation, readable by
// any plist reader. Null values are written as empty strings; characters XML 1.0 cannot carry
// (control characters other than tab, newline and carriage return) are dropped.

#include <string>
#include <string_view>

#include "engine/base/Value.h"

namespace engine {

constexpr int kMaxPlistDepth = 64;
// Files larger than this are refused rather than loaded (a profile is well under 4 KiB).
constexpr size_t kMaxPlistFileBytes = size_t{16} * 1024 * 1024;

enum class PlistStatus {
    Ok,
    NotFound,    // no file at the path (ENOENT, nothing else)
    Unreadable,  // the path could not be read now (permissions, no descriptors left, an I/O
                 // error, a folder or device in the way): what it holds is unknown
    Malformed,   // the whole file was read and is not a valid property list (or is larger
                 // than kMaxPlistFileBytes)
};

struct PlistDocument {
    PlistStatus status = PlistStatus::NotFound;
    Value root;         // null unless status is Ok
    std::string error;  // a short reason when status is not Ok
};

PlistDocument parsePlist(std::string_view xml);
PlistDocument readPlistFile(const std::string& path);

std::string serializePlist(const Value& root);

}  // namespace engine

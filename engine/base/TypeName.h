#pragma once
// The name of a C++ class as a person reads it, for reports and log lines: demangled, without
// its namespaces ("engine::Scene" is "Scene"). Where the name cannot be demangled, the
// compiler's own name is answered as it is.

#include <string>
#include <typeinfo>

namespace engine {

std::string shortClassName(const std::type_info& type);

}  // namespace engine

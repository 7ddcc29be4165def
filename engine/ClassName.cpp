/*
 * Turns the type name that typeid reports into readable form, and blanks it when it starts with
 * eng::.
 */
#include "engine/ClassName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "engine/Node.h"

namespace eng {

std::string gameClassName(const Node* node) {
    if (!node) return "";
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(*node).name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : typeid(*node).name();
    // The demangler allocates its result with malloc; free also accepts the null left by a
    // failure.
    std::free(name);
    return out.rfind("eng::", 0) == 0 ? "" : out;
}

}  // namespace eng

/*
 * Turns a runtime type into a short readable name, falling back to the raw name when demangling
 * fails.
 */
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "platform/scene.h"

std::string ReadableTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                      std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Keep the last name of a qualified type, but leave template arguments whole.
    std::size_t angle = name.find('<');
    // Searching backwards from the first angle bracket turns a::Box<b::C> into Box<b::C>, not C>.
    std::size_t cut = name.rfind("::", angle == std::string::npos ? std::string::npos : angle);
    return cut == std::string::npos ? name : name.substr(cut + 2);
}

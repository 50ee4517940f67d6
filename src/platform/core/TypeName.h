#pragma once
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

namespace Engine {

// The class name without namespaces ("GenMap"), as log lines print it.
template <class T>
std::string TypeName() {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : typeid(T).name();
    size_t templ = name.find('<');
    size_t colon = name.rfind("::", templ);
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace Engine

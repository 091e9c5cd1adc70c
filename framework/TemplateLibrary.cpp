/*
 * Keeps copies of registered templates in one map, keyed by each template's own name.
 */
#include "framework/TemplateLibrary.h"

#include <map>

#include "platform/log.h"

namespace {
std::map<std::string, Template>& Library() {
    static std::map<std::string, Template> library;
    return library;
}
}  // namespace

namespace TemplateLibrary {

// A second template with the same name replaces the first.
void Register(const Template& source) { Library()[source.name()] = source; }

Template Find(const std::string& name) {
    // Uses find because operator[] would insert an empty entry, which Has would then report.
    auto it = Library().find(name);
    if (it == Library().end()) {
        Debug::LogError("No template named " + name + " is registered");
        return {};
    }
    return it->second;
}

bool Has(const std::string& name) { return Library().count(name) > 0; }

}  // namespace TemplateLibrary

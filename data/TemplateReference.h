#pragma once
// A template named in a data file and looked up in the template library when
// it is used, so data can be loaded before the scene builders register their
// templates. An unknown name gives an empty template (and a log line).

#include <string>
#include <utility>

#include "framework/TemplateLibrary.h"
#include "platform/scene.h"

class TemplateReference {
public:
    TemplateReference() = default;
    explicit TemplateReference(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    // The registered template, or an empty one (logged) when none has this name.
    Template Get() const { return name_.empty() ? Template() : TemplateLibrary::Find(name_); }
    operator Template() const { return Get(); }
    // Whether a template of this name is registered now; logs nothing.
    explicit operator bool() const { return !name_.empty() && TemplateLibrary::Has(name_); }

private:
    std::string name_;
};

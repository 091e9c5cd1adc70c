/*
 * Builds the tool list from JSON, category by category. Load reads the file and passes its text to
 * FromJson, which fails as a whole if the text does not parse or has no category list; below that
 * level a bad category or tool is logged and skipped. ReadTool checks and builds one tool, using a
 * set of accepted IDs that FromJson shares across the categories. FindCategory searches the
 * finished list.
 */
#include "data/ToolDataHolder.h"

#include <set>

#include "data/AssetSprite.h"
#include "data/DataJson.h"
#include "data/PrefsManager.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/storage.h"

namespace {

// Returns null for a rejected tool, after logging the reason.
std::shared_ptr<ToolData> ReadTool(const OrderedJson& entry, const std::string& where, std::set<std::string>& ids) {
    if (!entry.is_object()) {
        Debug::LogError(where + " is " + DataJson::Describe(entry) + ", not an object; skipping it");
        return nullptr;
    }
    auto tool = std::make_shared<ToolData>();
    std::string spritePath, templateName, problem;
    // All six reads run before the loop starts, left to right, and the first message is the one
    // kept: an entry lacking both ID and CoinPrice reports just the ID.
    for (std::string p : {DataJson::ReadString(entry, "ID", tool->ID), DataJson::ReadString(entry, "ToolSprite", spritePath),
                          DataJson::ReadString(entry, "ToolTemplate", templateName),
                          DataJson::ReadBool(entry, "Locked", tool->Locked),
                          DataJson::ReadBool(entry, "InShop", tool->InShop),
                          DataJson::ReadInt(entry, "CoinPrice", tool->CoinPrice)})
        if (problem.empty()) problem = p;
    // Each check from here on runs only while no problem has been found, so a rejected tool logs
    // one error and later checks can rely on the values read.
    if (problem.empty() && tool->ID.empty()) problem = "\"ID\" is empty";
    if (problem.empty() && PrefsManager::IsFixedKey(tool->ID))
        problem = "\"ID\" " + tool->ID + " is a preference key of its own";
    if (problem.empty() && ids.count(tool->ID)) problem = "\"ID\" " + tool->ID + " is used by an earlier tool";
    if (problem.empty() && tool->CoinPrice < 0) problem = "\"CoinPrice\" is negative";
    // Only an empty name is refused. Whether a template of that name exists is not tested, since
    // it may be registered later.
    if (problem.empty() && templateName.empty()) problem = "\"ToolTemplate\" is empty";
    if (!problem.empty()) {
        Debug::LogError(where + ": " + problem + "; skipping it");
        return nullptr;
    }
    if (std::string unknown = DataJson::UnknownMembers(
            entry, {"ID", "ToolSprite", "ToolTemplate", "Locked", "InShop", "CoinPrice"});
        !unknown.empty())
        Debug::LogWarning(where + " has unknown members " + unknown + "; ignoring them");
    tool->ToolTemplate = TemplateReference(templateName);
    std::string spriteProblem;
    tool->ToolSprite = AssetSprite::Load(spritePath, spriteProblem);
    // A missing icon is not fatal: the tool is kept with a null ToolSprite.
    if (!tool->ToolSprite) Debug::LogError(where + " (" + tool->ID + "): " + spriteProblem + "; the tool has no icon");
    // Added last, so a tool rejected above leaves its ID free for a later one.
    ids.insert(tool->ID);
    return tool;
}

}  // namespace

std::shared_ptr<ToolCategory> ToolDataHolder::FindCategory(const std::string& name) const {
    for (const auto& category : ToolCategories)
        if (category && category->Name == name) return category;
    return nullptr;
}

Result<std::shared_ptr<ToolDataHolder>> ToolDataHolder::FromJson(const std::string& text, const std::string& source) {
    using R = Result<std::shared_ptr<ToolDataHolder>>;
    auto parsed = ParseJson(text);
    if (!parsed) return R::Fail(source + " does not parse: " + parsed.error());
    const OrderedJson& root = parsed.value();
    if (!root.is_object()) return R::Fail(source + " holds " + DataJson::Describe(root) + ", not an object");
    auto categories = root.find("ToolCategories");
    if (categories == root.end() || !categories->is_array()) return R::Fail(source + " has no \"ToolCategories\" list");

    auto holder = std::make_shared<ToolDataHolder>();
    // Both sets live outside the loop, so an ID used in one category is refused in the next too.
    std::set<std::string> names, ids;
    for (std::size_t c = 0; c < categories->size(); ++c) {
        const OrderedJson& entry = (*categories)[c];
        std::string where = source + ": category " + std::to_string(c + 1);
        auto category = std::make_shared<ToolCategory>();
        std::string problem;
        if (!entry.is_object()) problem = "it is " + DataJson::Describe(entry) + ", not an object";
        if (problem.empty()) problem = DataJson::ReadString(entry, "Name", category->Name);
        if (problem.empty() && category->Name.empty()) problem = "\"Name\" is empty";
        if (problem.empty() && names.count(category->Name))
            problem = "the name " + category->Name + " is used by an earlier category";
        // Once a problem is set, end() stands in and the next test does not touch it; past the
        // continue below, tools is known to point to an array.
        auto tools = problem.empty() ? entry.find("ToolDatas") : entry.end();
        if (problem.empty() && (tools == entry.end() || !tools->is_array())) problem = "it has no \"ToolDatas\" list";
        if (!problem.empty()) {
            Debug::LogError(where + ": " + problem + "; skipping it");
            continue;
        }
        where += " (" + category->Name + ")";
        for (std::size_t t = 0; t < tools->size(); ++t)
            if (auto tool = ReadTool((*tools)[t], where + ", tool " + std::to_string(t + 1), ids))
                category->ToolDatas.push_back(std::move(tool));
        // Recorded only now, so a skipped category does not reserve its name. A category whose
        // tools were all rejected is still added, empty.
        names.insert(category->Name);
        holder->ToolCategories.push_back(std::move(category));
    }
    return R::Ok(std::move(holder));
}

Result<std::shared_ptr<ToolDataHolder>> ToolDataHolder::Load(const std::string& path) {
    auto text = Storage::ReadAllText(path, DataJson::kMaxFileBytes);
    if (!text) return Result<std::shared_ptr<ToolDataHolder>>::Fail(text.error());
    return FromJson(text.value(), path);
}

#pragma once
// The main menu's shop: every tool on sale, of all categories together, one
// entry each with its price or its owned check, and a video that pays 1000
// coins; a second tab lists the wood species the same way. The list and the
// coin label are rebuilt each time the screen becomes active (on the tools),
// so they always match the balance and what is owned.

#include <functional>
#include <memory>
#include <vector>

#include "platform/scene.h"
#include "platform/texture.h"
#include "platform/ui.h"

struct WoodSpecies;

// What the shop's list shows: the tools on sale, or the wood species.
enum class ShopSection { Tools, Woods };

class ShopScreen : public Component {
public:
    // ---- scene data ----
    // One entry; its root carries a ShopButton.
    Template _ShopButtonTemplate;
    // Receives the entries, in category order and tool order.
    Ref<Transform> _Container;
    Ref<Text> _CoinText;
    // Entries shown at once; 0 shows them all. More entries than this are
    // paged through with the two page controls, which dim at the ends.
    int _PageSize = 0;
    Ref<Button> _PreviousPage;
    Ref<Button> _NextPage;
    // Shows "page / pages" while there is more than one page.
    Ref<Text> _PageText;
    // The two tabs over the list, tinted by which section is shown.
    Ref<Image> _ToolsTab;
    Ref<Image> _WoodsTab;
    Color _TabShown = Color::White();
    Color _TabHidden = Color::White();
    // The picture of a species on its entry (its grain), when the scene gives one.
    std::function<std::shared_ptr<Sprite>(const WoodSpecies&)> _WoodSwatch;

    // Asks for a rewarded video worth 1000 coins and refreshes the coin
    // labels at once (unchanged until the reward arrives).
    void Button_GetMoreCoinsVideo();

    // Shows the tools on sale or the woods, from the first page. A wood
    // entry offers the species for its price; once it is owned a tap
    // chooses it for the next log (buying one chooses it too), and the
    // chosen one is marked.
    void Button_ShowTools();
    void Button_ShowWoods();
    ShopSection section() const { return _section; }

    // Shows the page before or after the one shown, if there is one.
    void Button_PreviousPage();
    void Button_NextPage();
    int page() const { return _page; }
    int pageCount() const;

    std::string TypeName() const override { return "ShopScreen"; }

protected:
    void OnEnable() override;

private:
    void RebuildList();
    // Shows the entries of `_page` and hides the others.
    void ShowPage();

    void AddToolEntries(Transform* container);
    void AddWoodEntries(Transform* container);
    void ShowSection(ShopSection section);

    ShopSection _section = ShopSection::Tools;
    int _page = 0;
    // The entries built at the last opening, in list order.
    std::vector<Ref<GameObject>> _entries;
};

#pragma once
// The shop tab's page request, set by the main menu before it switches to the shop. The tab itself
// (its pages, currencies and ball list) is built from its template "Prefabs/Tab_Shop".
namespace Tonvale {

class Menu_TabShop {
public:
    static inline int requestedPage = 0;   // page to show when the tab is next enabled; reset after use
};

}  // namespace Tonvale

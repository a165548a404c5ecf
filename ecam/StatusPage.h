// The STATUS and C/B pages (pages 13 and 16): fixed pages with no live value, each its title, a
// divider and "NORMAL".
#pragma once

#include "ecam/SystemPage.h"

#include <string>

class StatusPage : public SystemPage {
public:
    using SystemPage::SystemPage;
    void Draw(const std::wstring& title);
};

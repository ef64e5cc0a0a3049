// The online help: the game's page on the help web site, opened with the
// desktop's browser, and the help viewer's file that the game closes at its end.
#pragma once

#include <string>

struct HelpForm {
  const char* page = "help/cr.htm";  // the game's page under the site
  const char* errorTitle = "ERROR";
  const char* helpFile = nullptr;    // the help viewer's file, closed when the window goes
};
extern HelpForm helpForm;

inline constexpr const char* kDefaultHelpSite = "https://help.casino.invalid";

// The help web site: CASINO_HELP_SITE when set and not empty, else the
// built-in address.
std::string helpSiteAddress();

// The note for an offline player first, then the page; a box when no browser
// would open it.
void ShowOnlineHelp();

// The online help: the game's page, opened with the desktop's browser, and the
// help viewer's file that the game closes at its end. The pages are installed
// with the game, under "help/" in its working folder.
#pragma once

#include <string>

struct HelpForm {
  const char* page = "help/cr.htm";  // the game's page under the site
  const char* errorTitle = "ERROR";
  const char* helpFile = nullptr;  // the help viewer's file, closed when the window goes
};
extern HelpForm helpForm;

// The help site: CASINO_HELP_SITE when set and not empty, else the file://
// address of the game's working folder, where its pages are installed.
std::string helpSiteAddress();

// The note for an offline player first, then the page; a box when no browser
// would open it.
void ShowOnlineHelp();

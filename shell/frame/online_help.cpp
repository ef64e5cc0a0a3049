/*
 * Opens the current game's help page in the desktop's browser. The site comes from the environment
 * or the working folder, and the page from the shared helpForm, which keeps its defaults until a
 * game replaces it. If the opening fails, a box gives the address to visit by hand.
 */
#include "shell/frame/online_help.h"

#include "platform/platform.h"
#include "platform/shell_execute.h"
#include "shell/frame/frame_view.h"
#include "shell/account/player_record.h"

HelpForm helpForm;

std::string helpSiteAddress() {
  const std::string site = platform::GetEnv("CASINO_HELP_SITE");
  return site.empty() ? platform::FileAddress(".") : site;
}

void ShowOnlineHelp() {
  const std::string site = helpSiteAddress();
  if (std::string(playerRecord.GetStatus()) == "OFFLINE") {
    MessageBox(MainWindow(),
               "This will start your default web browser to access the online help.\n"
               "Please make sure you are connected to the Internet and press OK.",
               "Help", MB_SETFOREGROUND);
  }
  const std::string address = site + "/" + helpForm.page;
  const HWND owner = MainWindow();
  // ShellExecute reports success with a value above 32; 32 or less falls through to the box.
  if (ShellExecute(owner, "open", address.c_str(), nullptr, ".", SW_SHOWDEFAULT) > 32) return;
  const std::string text =
      "Your www browser is not associated with .htm files.\n"
      "Please direct your browser to " +
      site + "/help/ manually.";
  MessageBox(owner, text.c_str(), helpForm.errorTitle, MB_SETFOREGROUND);
}

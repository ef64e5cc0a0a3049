// For tests that run a game's frame: both channels initialised, each with a
// link bound to a stand-in main client window, as WinMain leaves them.
#pragma once

#include "platform/platform.h"
#include "shell/comm/comm.h"
#include "shell/comm/main_client_link.h"

inline void ConnectChannelsForTest(HWND mainClient, HWND gameWindow) {
  clientComm.Init("clientout.log", "clientin.log");
  auto* link = new CMainClientLink();
  link->Reset();
  link->RegisterMessages(1);
  clientComm.AttachLink(link);
  link->SetMainClientWindow(mainClient);
  serverComm.Init("serverout.log", "serverin.log");
  auto* serverLink = new CMainClientLink();
  serverLink->Reset();
  serverLink->RegisterMessages(2);
  serverComm.AttachLink(serverLink);
  serverLink->Attach(mainClient, gameWindow);
}

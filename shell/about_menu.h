// Installs the plug-in's entry in the shared About sub-menu and shows the about box.
#pragma once

#include "frame/host_interface.h"
#include "support/host_string.h"

class AboutMenu {
 public:
  AboutMenu() = default;
  virtual ~AboutMenu() = default;

  HostError InstallAboutEntry(void* message, const char* groupName, const ai::HostString& parentText,
                              const char* entryText, MenuEntryHandle* entry);
  void ShowAboutBox(void* message, const char* title, const char* credit);

 private:
  static HostError FindMenuGroup(const MenuSuite* menuSuite, const char* groupName, bool* found);
};

#pragma once
// The groups of settings that the main window offers for export.

#include "wizard/Wizard_SelectSettings.h"

inline constexpr int SettingNodesHighIndex = 3;

extern const RSettingNode SettingNodes[SettingNodesHighIndex + 1];

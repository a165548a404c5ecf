#pragma once

// Points the display framework's hooks at Orva's own objects; called when the module loads.
void InstallOrvaDisplayEnvironment();

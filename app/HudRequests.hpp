#pragma once

// Gives the HUD's window actions the feature buffers' request methods (the HUD sits below the features).
void InstallHudRequests();

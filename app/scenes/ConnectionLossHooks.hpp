#pragma once
// Binds the connection-lost popup to the base, world and user buffers, which the framework cannot call.
void InstallConnectionLossHooks();

#pragma once
// Connects the scene switcher of the start-up layer to the framework pieces it uses: the popup queue's leave
// overlay, the bundle loader, the tutorial check, the task manager's object and its "ChangeScene" queue.
// Each service looks its manager up when used, so managers made later are found. Idempotent.
void InstallStartupServices();

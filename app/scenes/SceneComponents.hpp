#pragma once
// Registers, under the names templates use, the components of the start-up road, the popup host and the
// transition overlay. Their own files register them too, but a static library drops an object file nothing
// calls into, so the client names them here once. Idempotent.
void RegisterSceneComponents();

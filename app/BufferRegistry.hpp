#pragma once

// Registers the buffer of every command family with BufferManager; call once before the first
// BufferManager is created (Connection creates it). Calling it again changes nothing.
void RegisterAllBuffers();

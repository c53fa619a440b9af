#pragma once

// What the companion is doing in the conversation, as the stage and the status pill show it.
enum class LiveState { idle, listening, thinking, speaking };

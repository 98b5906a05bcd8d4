// Holds the precompiled header of its target; the other targets reuse it.

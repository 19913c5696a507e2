// The allocator's settings, read by jemalloc when it starts (linked only into a program built with
// it). Freed pages go back to the system a quarter of a second after they fell free, from a thread
// of the allocator's own, instead of ten seconds later and only when the program next allocates:
// a long list that opens through many answers frees tens of MiB of answers and frames that would
// otherwise stay resident long after the screen has settled.
const char* malloc_conf = "background_thread:true,max_background_threads:1,dirty_decay_ms:250";

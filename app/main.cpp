// The game: a portrait window, or headless runs driven by play scripts.
int main() { return 0; }

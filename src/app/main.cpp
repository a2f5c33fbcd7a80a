// Placeholder until the terminal backend lands.
int main() { return 1; }

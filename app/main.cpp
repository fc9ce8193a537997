// Entry point arrives with the command line.
int main() { return 0; }

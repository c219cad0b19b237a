// sugarspin: the cotton-candy stand game.
int main() { return 0; }

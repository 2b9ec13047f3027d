// The quillmark program (stand-in until the command line lands).
int main() { return 0; }

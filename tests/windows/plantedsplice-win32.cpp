// Stands for an executable named splice that came with someone else's programs: run as
// splice would be ("run page" "program" "page"), it leaves a mark beside the page, and no page.
#include <fstream>

int main(int argc, char **argv) {
  if (argc < 4) return 1;
  std::ofstream(std::string(argv[3]) + ".planted") << "ran\n";
  return 0;
}

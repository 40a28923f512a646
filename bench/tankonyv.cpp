// The textbook reading of the same program, kept as the benchmark's baseline: std::getline,
// std::atoi and push_back into a vector, then the same scan.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

std::vector<int> x;

bool Feladat() {
  bool l = false;
  long long i = 1;
  while (!l && static_cast<unsigned long long>(i) < x.size()) {
    l = x[i] < 0 && x[i - 1] > 0;
    ++i;
  }
  return l;
}

void Fajlbeolvas() {
  std::ifstream f("adat.txt");
  if (!f) {
    std::cout << "hibas fajl" << std::endl;
    std::exit(1);
  }
  std::string sor;
  // NOLINTNEXTLINE(cert-err34-c): atoi is the textbook conversion this baseline stands for
  while (std::getline(f, sor)) x.push_back(std::atoi(sor.c_str()));
}

int main() {
  Fajlbeolvas();
  std::cout << (Feladat() ? "Volt" : "Nem volt") << std::endl;
  return 0;
}

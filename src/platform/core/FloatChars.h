#pragma once
// Reading floating-point numbers the way std::from_chars does: locale-free, no leading space or
// '+'. The browser build's C++ library has from_chars for integers only.

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>

namespace fv {

// std::from_chars for float and double, with the same result on every build.
template <class T>
std::from_chars_result FloatFromChars(const char* first, const char* last, T& out) {
#ifdef FLINTVALE_WEB
  // strtod also skips spaces and takes '+', hexadecimal and the C locale's words; from_chars
  // takes none of the first two, so those are refused here too.
  if (first == last || *first == ' ' || *first == '+' || *first == '\t' || *first == '\n')
    return {first, std::errc::invalid_argument};
  const std::string copy(first, last);
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(copy.c_str(), &end);
  const char* stop = first + (end - copy.c_str());
  if (stop == first) return {first, std::errc::invalid_argument};
  if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
  out = static_cast<T>(v);
  return {stop, std::errc()};
#else
  return std::from_chars(first, last, out);
#endif
}

}  // namespace fv

#pragma once

// The letters of restriction sites: the complement of a base letter and the test whether a site
// reads the same on both strands. The reader of enzyme-list entries, CKyEnz::ReadEnzymeEntry,
// stands in genetics/EnzymeList.cpp.

#include <string_view>

// The complement of an IUPAC base letter, in the letter's case: a and t, g and c, r and y, m and
// k, b and v, d and h; n, s and w are their own complements; u gives a. Any other character is
// returned unchanged.
char ComplementBaseLetter(char letter);
// True when the site (either case, u read as t) reads the same as its reverse complement; an
// empty site is palindromic.
bool IsPalindromicSite(std::string_view site);

/*
 * Integer kind codes for tokens and code-tree nodes, banded by range: negatives for the end and
 * unknown markers, 0 to 8 for literals and name classes, 11 to 30 for keywords, 101 to 116 for
 * assignment and punctuation, 201 to 222 for operators, and 1000 upward for nodes only the tree
 * has.
 */
#pragma once
// Token and code-tree kinds. The numbers are shared by the tokenizer, the code tree
// and the action records, so they keep these values.
#include <cstdint>

namespace qv::tok {

// The tokenizer's last token; Tokenize pushes it and stops, so every successful token list ends
// with it.
constexpr int32_t kEnd = -2;
// The scanner gives this to a character that no table matches; Tokenize turns it into the error
// "Unexpected symbol." and never stores it.
constexpr int32_t kUnknown = -1;
constexpr int32_t kIdentifier = 0;
constexpr int32_t kNumber = 1;
constexpr int32_t kString = 2;
// After name classification.
constexpr int32_t kConstant = 5;
constexpr int32_t kFunction = 6;
constexpr int32_t kVariable = 7;
// Code tree only: a variable with its instance selector known at compile time.
constexpr int32_t kSimpleVariable = 8;

// Both the word "begin" and "{" give this kind; "end" and "}" likewise both give kEndBlock.
constexpr int32_t kBegin = 11;
constexpr int32_t kEndBlock = 12;
constexpr int32_t kIf = 13;
constexpr int32_t kThen = 14;
constexpr int32_t kElse = 15;
constexpr int32_t kWhile = 16;
constexpr int32_t kDo = 17;
constexpr int32_t kFor = 18;
constexpr int32_t kUntil = 19;
constexpr int32_t kRepeat = 20;
constexpr int32_t kExit = 21;
constexpr int32_t kBreak = 22;
constexpr int32_t kContinue = 23;
constexpr int32_t kWith = 24;
constexpr int32_t kReturn = 25;
constexpr int32_t kSwitch = 26;
constexpr int32_t kCase = 27;
constexpr int32_t kDefault = 28;
constexpr int32_t kVar = 29;
constexpr int32_t kGlobalVar = 30;

constexpr int32_t kAssign = 101;
constexpr int32_t kAddAssign = 102;
constexpr int32_t kSubAssign = 103;
constexpr int32_t kMulAssign = 104;
constexpr int32_t kDivAssign = 105;
constexpr int32_t kOpenParen = 106;
constexpr int32_t kCloseParen = 107;
constexpr int32_t kSemicolon = 108;
constexpr int32_t kComma = 109;
constexpr int32_t kOpenBracket = 110;
constexpr int32_t kCloseBracket = 111;
constexpr int32_t kDot = 112;
constexpr int32_t kColon = 113;
constexpr int32_t kOrAssign = 114;
constexpr int32_t kAndAssign = 115;
constexpr int32_t kXorAssign = 116;

// Words and symbols share kinds: "and" and "&&" give kAnd, "or" and "||" give kOr, and "xor" and
// "^^" give kXor, while "^" alone is kBitXor.
constexpr int32_t kAnd = 201;
constexpr int32_t kOr = 202;
constexpr int32_t kNot = 203;
constexpr int32_t kLess = 204;
constexpr int32_t kLessEqual = 205;
constexpr int32_t kEqual = 206;
constexpr int32_t kNotEqual = 207;
constexpr int32_t kGreaterEqual = 208;
constexpr int32_t kGreater = 209;
constexpr int32_t kPlus = 210;
constexpr int32_t kMinus = 211;
constexpr int32_t kTimes = 212;
constexpr int32_t kSlash = 213;
constexpr int32_t kDiv = 214;
constexpr int32_t kMod = 215;
constexpr int32_t kXor = 216;
constexpr int32_t kBitOr = 217;
constexpr int32_t kBitAnd = 218;
constexpr int32_t kBitXor = 219;
constexpr int32_t kBitNot = 220;
constexpr int32_t kShiftLeft = 221;
constexpr int32_t kShiftRight = 222;

// Code-tree node kinds beyond the token kinds.
constexpr int32_t kEmptyProgram = -2;
// Tree kinds reuse token numbers: -1 matches kUnknown as -2 matches kEnd, so a kind number alone
// does not tell a token from a node.
constexpr int32_t kEmptyStatement = -1;
constexpr int32_t kBlock = 1000;
constexpr int32_t kUnary = 1010;
constexpr int32_t kBinary = 1011;

}  // namespace qv::tok

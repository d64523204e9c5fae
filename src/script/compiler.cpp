/*
 * Compiles source text into an RToken tree in four phases: tokenizing, classifying names and
 * literals, recursive-descent parsing, and a resolving pass that folds constant operators and
 * fixes variable selectors. Every phase reports through Phases::Fail, which records the first
 * error in the engine's recorder and throws CompileAbort; CompileTree catches it and returns
 * false, so no phase unwinds by hand. The engine supplies function ids, argument counts, named
 * constants and variable ids.
 */
#include "script/compiler.h"

#include <algorithm>
#include <vector>

#include "script/ccode.h"
#include "script/code_tree.h"
#include "script/operators.h"
#include "script/script_engine.h"
#include "script/script_instance.h"
#include "script/token_kinds.h"
#include "script/tokenizer.h"

namespace qv {

namespace {

// A token after name classification.
struct RToken2 {
  int32_t kind = 0;
  // Function id for tok::kFunction and variable id for tok::kVariable; left 0 otherwise.
  int32_t id = 0;
  RValue value;
  int32_t pos = 0;
};

// Thrown once the first error is recorded; the phases stop there.
struct CompileAbort {};

class Phases {
 public:
  Phases(ScriptEngine& engine, const CCode& code) : engine_(engine), code_(code) {}

  [[noreturn]] void Fail(int32_t pos, std::string_view message) {
    engine_.Errors().Record(code_, pos, message);
    throw CompileAbort{};
  }

  ScriptEngine& engine_;
  const CCode& code_;
};

// Phase 2: names become functions, constants or variables; literals become constants.
std::vector<RToken2> Classify(Phases& phases, const std::vector<RToken1>& tokens) {
  ScriptEngine& engine = phases.engine_;
  std::vector<RToken2> out;
  out.reserve(tokens.size());
  for (size_t i = 0; i < tokens.size(); ++i) {
    const RToken1& t = tokens[i];
    RToken2 c;
    c.kind = t.kind;
    c.pos = t.pos;
    if (t.kind == tok::kIdentifier) {
      // An identifier directly followed by ( is always taken as a call, so an unknown name there
      // fails here instead of becoming a variable.
      if (i + 1 < tokens.size() && tokens[i + 1].kind == tok::kOpenParen) {
        int32_t id = engine.FindFunction(t.text);
        if (id < 0) phases.Fail(t.pos, "Unknown function or script: " + t.text);
        c.kind = tok::kFunction;
        c.id = id;
      } else if (engine.FindNamedConstant(t.text, c.value)) {
        c.kind = tok::kConstant;
      } else {
        c.kind = tok::kVariable;
        c.id = engine.VariableId(t.text);
      }
    } else if (t.kind == tok::kNumber) {
      c.kind = tok::kConstant;
      c.value = RValue(NumberValue(t.text));
    } else if (t.kind == tok::kString) {
      c.kind = tok::kConstant;
      c.value = RValue::String(t.text);
    }
    out.push_back(std::move(c));
  }
  return out;
}

bool IsAssignmentOperator(int32_t kind) {
  // Treats the tok values from kAssign to kDivAssign and from kOrAssign to kXorAssign as the
  // assignment operators, so the order of those kinds matters.
  return (kind >= tok::kAssign && kind <= tok::kDivAssign) || (kind >= tok::kOrAssign && kind <= tok::kXorAssign);
}

// Phase 3: recursive descent over the classified tokens. The grammar comments write
// "{" and "}" for the block symbols, which "begin" and "end" spell too; { X } means
// X repeated, [ X ] means X optional.
class Parser {
 public:
  Parser(Phases& phases, std::vector<RToken2> tokens) : phases_(phases), tokens_(std::move(tokens)) {}

  // program: block END | { statement } END
  RToken ParseProgram() {
    // Three shapes: empty code gives kEmptyProgram, code that opens with a block must be that
    // single block with nothing after it, and anything else is a statement sequence wrapped in a
    // kBlock node.
    if (Kind() == tok::kEnd) return Node(tok::kEmptyProgram);
    if (Kind() == tok::kBegin) {
      RToken block = ParseStatement();
      if (Kind() != tok::kEnd) Fail("Program ends before end of the code.");
      return block;
    }
    RToken block = Node(tok::kBlock);
    while (Kind() != tok::kEnd) block.children.push_back(ParseStatement());
    return block;
  }

  // expression_code: END (the value 0) | expression END
  RToken ParseExpressionCode() {
    // An empty expression evaluates to the constant 0.
    if (Kind() == tok::kEnd) {
      RToken zero = Node(tok::kConstant);
      zero.value = RValue(0.0);
      return zero;
    }
    return ParseExpression();
  }

 private:
  // Counts nesting while a construct is being parsed.
  class Nest {
   public:
    explicit Nest(Parser& p, int levels = 1) : p_(p), levels_(levels) { p_.Deeper(levels); }
    // Gives the levels back when the construct's parse returns, so depth_ counts only the
    // constructs still open.
    ~Nest() { p_.depth_ -= levels_; }
    Nest(const Nest&) = delete;
    Nest& operator=(const Nest&) = delete;

   private:
    Parser& p_;
    int levels_;
  };

  void Deeper(int levels) {
    depth_ += levels;
    // Frames are far larger in instrumented builds; the stack itself is the real limit.
    uintptr_t here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
    size_t used = stack_base_ > here ? stack_base_ - here : 0;
    if (depth_ > kMaxCodeNesting || used > kParserStackBudget) Fail("Code is nested too deeply.");
  }

  const RToken2& Current() const { return tokens_[i_]; }
  int32_t Kind() const { return tokens_[i_].kind; }
  void Advance() {
    // Never steps past the last token, so reading on from there keeps returning it instead of
    // leaving the vector.
    if (i_ + 1 < tokens_.size()) ++i_;
  }
  bool Accept(int32_t kind) {
    if (Kind() != kind) return false;
    Advance();
    return true;
  }
  void Expect(int32_t kind, const char* message) {
    if (!Accept(kind)) Fail(message);
  }
  [[noreturn]] void Fail(std::string_view message) { phases_.Fail(Current().pos, message); }
  RToken Node(int32_t kind) const {
    RToken n;
    n.kind = kind;
    // Every node takes the position of the token current when it is made, which is where its
    // errors point.
    n.pos = Current().pos;
    return n;
  }

  // statement: one of the cases below, then { ";" }
  RToken ParseStatement() {
    Nest nest(*this);
    RToken n = Node(tok::kEmptyStatement);
    switch (Kind()) {
      case tok::kEnd: Fail("Unexpected end of code reached.");
      case tok::kFunction: n = ParseCall(); break;  // call_statement: call
      // block: "{" { statement } "}"
      case tok::kBegin:
        n.kind = tok::kBlock;
        Advance();
        while (Kind() != tok::kEndBlock) {
          if (Kind() == tok::kEnd) Fail("Symbol } expected.");
          n.children.push_back(ParseStatement());
        }
        Advance();
        break;
      // if_statement: "if" expression ["then"] statement ["else" statement]
      case tok::kIf:
        n.kind = tok::kIf;
        Advance();
        n.children.push_back(ParseExpression());
        Accept(tok::kThen);
        n.children.push_back(ParseStatement());
        if (Accept(tok::kElse)) n.children.push_back(ParseStatement());
        break;
      // while_statement: "while" expression ["do"] statement
      case tok::kWhile:
        n.kind = tok::kWhile;
        Advance();
        n.children.push_back(ParseExpression());
        Accept(tok::kDo);
        n.children.push_back(ParseStatement());
        break;
      // do_statement: "do" statement "until" expression
      case tok::kDo:
        n.kind = tok::kDo;
        Advance();
        n.children.push_back(ParseStatement());
        Expect(tok::kUntil, "Keyword until expected.");
        n.children.push_back(ParseExpression());
        break;
      // for_statement: "for" "(" statement [";"] expression [";"] statement ")" statement
      case tok::kFor:
        n.kind = tok::kFor;
        Advance();
        Expect(tok::kOpenParen, "Symbol ( expected.");
        n.children.push_back(ParseStatement());
        Accept(tok::kSemicolon);
        n.children.push_back(ParseExpression());
        Accept(tok::kSemicolon);
        n.children.push_back(ParseStatement());
        Expect(tok::kCloseParen, "Symbol ) expected.");
        n.children.push_back(ParseStatement());
        break;
      // repeat_statement: "repeat" expression statement
      // with_statement: "with" expression ["do"] statement
      case tok::kRepeat:
      case tok::kWith:
        // repeat and with share one shape; only with takes an optional do.
        n.kind = Kind();
        Advance();
        n.children.push_back(ParseExpression());
        if (n.kind == tok::kWith) Accept(tok::kDo);
        n.children.push_back(ParseStatement());
        break;
      // jump_statement: "exit" | "break" | "continue"
      case tok::kExit:
      case tok::kBreak:
      case tok::kContinue:
        n.kind = Kind();
        Advance();
        break;
      // return_statement: "return" expression
      case tok::kReturn:
        n.kind = tok::kReturn;
        Advance();
        n.children.push_back(ParseExpression());
        break;
      // switch_statement: "switch" expression "{" { statement } "}"
      case tok::kSwitch:
        n.kind = tok::kSwitch;
        Advance();
        n.children.push_back(ParseExpression());
        Expect(tok::kBegin, "Symbol { expected.");
        while (Kind() != tok::kEndBlock) {
          if (Kind() == tok::kEnd) Fail("Symbol } expected.");
          n.children.push_back(ParseStatement());
        }
        Advance();
        break;
      // case_label: "case" expression ":"
      case tok::kCase:
        n.kind = tok::kCase;
        Advance();
        n.children.push_back(ParseExpression());
        Expect(tok::kColon, "Symbol : expected.");
        break;
      // default_label: "default" ":"
      case tok::kDefault:
        n.kind = tok::kDefault;
        Advance();
        Expect(tok::kColon, "Symbol : expected.");
        break;
      // declaration: ("var" | "globalvar") { name [","] }
      case tok::kVar:
      case tok::kGlobalVar:
        n.kind = Kind();
        Advance();
        // Collects names until the next token is not a variable; commas are optional, so var a b
        // declares both, and a var with no names is accepted. Each name is kept as a kConstant
        // child carrying only the variable id.
        while (Kind() == tok::kVariable) {
          if (Current().id < kFirstUserVariableId) Fail("Cannot redeclare a builtin variable.");
          RToken name = Node(tok::kConstant);
          name.id = Current().id;
          n.children.push_back(std::move(name));
          Advance();
          Accept(tok::kComma);
        }
        break;
      case tok::kSemicolon: break;  // empty_statement: ";"
      default: n = ParseAssignment(); break;
    }
    // Any number of trailing semicolons belongs to the statement just parsed, which also covers
    // the empty statement.
    while (Accept(tok::kSemicolon)) {
    }
    return n;
  }

  // assignment: postfix ("=" | ":=" | "+=" | "-=" | "*=" | "/=" | "|=" | "&=" | "^=") expression
  RToken ParseAssignment() {
    RToken n = Node(tok::kAssign);
    // The target is parsed as a postfix chain, so a.b[i] = v is accepted while a call or constant
    // on the left fails; n.id keeps the operator's token kind and the children are target then
    // value.
    RToken target = ParsePostfix();
    if (target.kind != tok::kVariable) Fail("Variable name expected.");
    if (!IsAssignmentOperator(Kind())) Fail("Assignment operator expected.");
    n.id = Kind();
    Advance();
    n.children.push_back(std::move(target));
    n.children.push_back(ParseExpression());
    return n;
  }

  // Binary levels from the lowest precedence to the highest.
  static bool AtLevel(int level, int32_t kind) {
    // Level 6, the default, holds the multiplicative operators and binds tightest; level 1 holds
    // the logical ones.
    switch (level) {
      // logical: comparison { ("&&" | "and" | "||" | "or" | "^^" | "xor") comparison }
      case 1: return kind == tok::kAnd || kind == tok::kOr || kind == tok::kXor;
      // comparison: bitwise { ("<" | "<=" | "==" | "=" | ":=" | "!=" | "<>" | ">=" | ">") bitwise }
      case 2:
        return IsComparison(kind);
      // bitwise: shift { ("|" | "&" | "^") shift }
      case 3: return kind == tok::kBitOr || kind == tok::kBitAnd || kind == tok::kBitXor;
      // shift: sum { ("<<" | ">>") sum }
      case 4: return kind == tok::kShiftLeft || kind == tok::kShiftRight;
      // sum: product { ("+" | "-") product }
      case 5: return kind == tok::kPlus || kind == tok::kMinus;
      // product: unary { ("*" | "/" | "div" | "mod") unary }
      default: return kind == tok::kTimes || kind == tok::kSlash || kind == tok::kDiv || kind == tok::kMod;
    }
  }
  static constexpr int kBinaryLevels = 6;

  // expression: logical
  RToken ParseExpression() {
    Nest nest(*this);
    return ParseLevel(1);
  }

  RToken ParseLevel(int level) {
    if (level > kBinaryLevels) return ParseUnary();
    RToken left = ParseLevel(level + 1);
    int chain = 0;
    // Builds left-associative nodes: for a - b - c the loop first makes Binary(-, a, b) and then
    // Binary(-, that, c), each node taking its left operand's position.
    while (AtLevel(level, Kind())) {
      // A long chain builds a deep left spine: count it as nesting.
      Deeper(1);
      ++chain;
      RToken n = Node(tok::kBinary);
      n.pos = left.pos;
      n.id = Kind();
      Advance();
      n.children.push_back(std::move(left));
      n.children.push_back(ParseLevel(level + 1));
      left = std::move(n);
    }
    // Gives back the levels the chain added once the whole chain is built.
    depth_ -= chain;
    return left;
  }

  static bool IsUnaryOperator(int32_t kind) {
    return kind == tok::kNot || kind == tok::kPlus || kind == tok::kMinus || kind == tok::kBitNot;
  }

  // unary: ("!" | "not" | "+" | "-" | "~") postfix | postfix
  RToken ParseUnary() {
    // Unary operators bind tighter than every binary level, so -a * b parses as (-a) * b; a second
    // operator as in - -x is reached through ParsePrimary.
    if (!IsUnaryOperator(Kind())) return ParsePostfix();
    Nest nest(*this);
    RToken n = Node(tok::kUnary);
    n.id = Kind();
    Advance();
    n.children.push_back(ParsePostfix());
    return n;
  }

  // postfix: primary { "." variable }
  RToken ParsePostfix() {
    RToken node = ParsePrimary();
    int chain = 0;
    // Each dot wraps the node so far as the instance expression of the next variable: in a.b.c,
    // the first child of c is the node for a.b, whose first child is a.
    while (Kind() == tok::kDot) {
      Deeper(1);
      ++chain;
      Advance();
      if (Kind() != tok::kVariable) Fail("Variable name expected.");
      RToken variable = ParseVariable();
      // Replaces the kUnqualified selector that ParseVariable put first.
      variable.children[0] = std::move(node);
      node = std::move(variable);
    }
    depth_ -= chain;
    return node;
  }

  // primary: "(" expression ")" | constant | call | variable | unary
  RToken ParsePrimary() {
    switch (Kind()) {
      case tok::kOpenParen: {
        Nest nest(*this);
        Advance();
        RToken inner = ParseExpression();
        Expect(tok::kCloseParen, "Symbol ) expected.");
        return inner;
      }
      case tok::kConstant: {
        RToken n = Node(tok::kConstant);
        n.value = Current().value;
        Advance();
        return n;
      }
      case tok::kFunction: return ParseCall();
      case tok::kVariable: return ParseVariable();
      default:
        if (IsUnaryOperator(Kind())) return ParseUnary();
        Fail("Unexpected symbol in expression.");
    }
  }

  // call: function "(" [expression { "," expression } [","]] ")"
  RToken ParseCall() {
    Nest nest(*this);
    RToken n = Node(tok::kFunction);
    n.id = Current().id;
    Advance();
    Expect(tok::kOpenParen, "Symbol ( expected.");
    while (Kind() != tok::kCloseParen) {
      if (Kind() == tok::kEnd) Fail("Symbol ) expected.");
      n.children.push_back(ParseExpression());
      if (Accept(tok::kComma)) continue;
      if (Kind() == tok::kEnd) Fail("Symbol ) expected.");
      if (Kind() != tok::kCloseParen) Fail("Symbol , or ) expected.");
    }
    // Counted before the ) is consumed, so a count error points at the closing parenthesis.
    int32_t given = static_cast<int32_t>(n.children.size());
    int32_t wanted = phases_.engine_.ArgumentCount(n.id);
    // A negative wanted count lets any number of arguments through, up to kMaxCallArguments.
    if (given > kMaxCallArguments || (wanted >= 0 && wanted != given)) {
      Fail("Wrong number of arguments to function or script.");
    }
    Advance();
    return n;
  }

  // variable: name ["[" [expression { "," expression } [","]] "]"], at most two subscripts
  RToken ParseVariable() {
    Nest nest(*this);
    RToken n = Node(tok::kVariable);
    n.id = Current().id;
    Advance();
    // children[0] is always the instance selector, kUnqualified until a dot chain or the resolver
    // replaces it; the subscripts follow as children 1 and 2.
    RToken unqualified = Node(tok::kConstant);
    unqualified.value = RValue(static_cast<double>(sel::kUnqualified));
    n.children.push_back(std::move(unqualified));
    if (Accept(tok::kOpenBracket)) {
      size_t subscripts = 0;
      // Empty brackets add no subscript, so a[] resolves like a plain a.
      while (Kind() != tok::kCloseBracket) {
        if (Kind() == tok::kEnd) Fail("Symbol ] expected.");
        n.children.push_back(ParseExpression());
        ++subscripts;
        if (Accept(tok::kComma)) continue;
        if (Kind() == tok::kEnd) Fail("Symbol ] expected.");
        if (Kind() != tok::kCloseBracket) Fail("Symbol , or ] expected.");
      }
      Advance();
      // Checked after the ], so the error points past the whole subscript list.
      if (subscripts > 2) Fail("Only 1- and 2-dimensional arrays are supported.");
    }
    return n;
  }

  Phases& phases_;
  std::vector<RToken2> tokens_;
  size_t i_ = 0;
  int depth_ = 0;
  static constexpr size_t kParserStackBudget = size_t(3) << 20;
  uintptr_t stack_base_ = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
};

// Phase 4: depth first, children before their parent, left to right.
class Resolver {
 public:
  explicit Resolver(Phases& phases) : phases_(phases) {}

  // Children are resolved first, so folding works bottom up: in (1 + 2) * 3 the inner node becomes
  // the constant 3 and then the outer one 9.
  void Resolve(RToken& n) {
    for (RToken& child : n.children) Resolve(child);
    switch (n.kind) {
      case tok::kVar:
        // Only var declarations are recorded, in one flat list for the whole code: an unqualified
        // use visited later anywhere in the tree becomes local whatever block it sits in, uses
        // visited before the var are left alone, and globalvar records nothing.
        for (const RToken& child : n.children) declared_.push_back(child.id);
        break;
      case tok::kVariable: ResolveVariable(n); break;
      case tok::kUnary:
        if (n.children[0].kind == tok::kConstant) {
          RValue v = n.children[0].value;
          // A failing fold reports at the operand's position; the node keeps its own position when
          // it turns into a constant.
          if (const char* error = ApplyUnary(n.id, v)) phases_.Fail(n.children[0].pos, error);
          BecomeConstant(n, std::move(v));
        }
        break;
      case tok::kBinary:
        if (n.children[0].kind == tok::kConstant && n.children[1].kind == tok::kConstant) {
          RValue v = n.children[0].value;
          // Folds into a copy of the left value; a failure points at the right operand.
          if (const char* error = ApplyBinary(n.id, v, n.children[1].value)) phases_.Fail(n.children[1].pos, error);
          BecomeConstant(n, std::move(v));
        }
        break;
      default: break;
    }
  }

 private:
  static void BecomeConstant(RToken& n, RValue value) {
    n.kind = tok::kConstant;
    n.id = 0;
    n.value = std::move(value);
    n.children.clear();
  }

  void ResolveVariable(RToken& n) {
    RToken& instance = n.children[0];
    // A selector that is an expression, as in a.b with a variable a, is left for run time.
    if (instance.kind != tok::kConstant) return;
    if (instance.value.IsReal() && instance.value.Real() == sel::kUnqualified &&
        std::find(declared_.begin(), declared_.end(), n.id) != declared_.end()) {
      instance.value = RValue(static_cast<double>(sel::kLocal));
    }
    // With subscripts the node stays a kVariable with its children; a real selector that rounds
    // within 64 bits is stored in n.instance as its low 32 bits, and a string selector is left
    // unfixed.
    if (n.children.size() != 1) {
      int64_t selector;
      if (instance.value.IsReal() && TryRoundToInt64(instance.value.Real(), selector)) {
        n.instance = static_cast<int32_t>(static_cast<uint64_t>(selector));
        n.fixed_instance = true;
      }
      return;
    }
    // Without subscripts the node becomes kSimpleVariable carrying the rounded selector, and a
    // string selector fails at the selector's position.
    if (instance.value.IsString()) phases_.Fail(instance.pos, "Left hand side must be a real value.");
    n.kind = tok::kSimpleVariable;
    n.instance = RoundToInt32(instance.value.Real());
    n.children.clear();
  }

  Phases& phases_;
  std::vector<int32_t> declared_;
};

}  // namespace

bool CompileTree(ScriptEngine& engine, const CCode& code, std::string_view text, bool expression, RToken& root) {
  Phases phases(engine, code);
  CodeErrorRecorder& errors = engine.Errors();
  try {
    // Each phase starts with the error flag cleared, so a failure in it is recorded even when an
    // earlier step left the flag set.
    errors.ClearFlag();
    if (text.size() > 0x7fff0000u) phases.Fail(0, "Code is too long.");
    std::vector<RToken1> tokens;
    TokenizeError error;
    if (!Tokenize(text, tokens, error)) phases.Fail(error.pos, error.message);
    errors.ClearFlag();
    std::vector<RToken2> classified = Classify(phases, tokens);
    tokens.clear();
    errors.ClearFlag();
    Parser parser(phases, std::move(classified));
    // The root is written before the resolver runs, so after a failure root may hold a partly
    // resolved tree.
    root = expression ? parser.ParseExpressionCode() : parser.ParseProgram();
    errors.ClearFlag();
    Resolver(phases).Resolve(root);
    return true;
  } catch (const CompileAbort&) {
    return false;
  }
}

}  // namespace qv

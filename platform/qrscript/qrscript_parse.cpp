// QRScript lexer and parser: one pass over the text into tokens, then a
// recursive-descent parser whose recursion is bounded by the nesting limit
// (blocks, parentheses, argument lists and operator levels all count), so
// no text can drive it deeper than a fixed bound. Chains of operators of
// one precedence become one node, so long sums do not make deep trees.
#include "qrscript_impl.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <unordered_set>

namespace qrs {

namespace qrscript_parse {

enum class TK : uint8_t { Num, Str, Ident, Punct, Newline, Colon, End };

struct Token {
  TK k;
  Pos pos;
  std::string text;   // Ident: lower case; Punct: the operator; Str: the value
  std::string shown;  // Ident: as written
  double num = 0;
};

[[noreturn]] void Fail(const char* text, Pos pos) { throw ScriptError{text, pos}; }

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Scans a decimal number at text[i]: digits, an optional fraction and an
// optional exponent. Returns the bytes used, 0 when none.
size_t ScanDecimal(const char* p, size_t n) {
  size_t i = 0;
  size_t digits = 0;
  while (i < n && IsDigit(p[i])) ++i, ++digits;
  if (i < n && p[i] == '.') {
    size_t j = i + 1;
    size_t frac = 0;
    while (j < n && IsDigit(p[j])) ++j, ++frac;
    if (digits + frac == 0) return 0;
    i = j;
    digits += frac;
  }
  if (digits == 0) return 0;
  if (i < n && (p[i] == 'e' || p[i] == 'E')) {
    size_t j = i + 1;
    if (j < n && (p[j] == '+' || p[j] == '-')) ++j;
    if (j < n && IsDigit(p[j])) {
      while (j < n && IsDigit(p[j])) ++j;
      i = j;
    }
  }
  return i;
}

class Lexer {
 public:
  explicit Lexer(const std::string& text) : m_t(text) {}

  std::vector<Token> Run() {
    std::vector<Token> out;
    size_t n = m_t.size();
    // A byte-order mark opens many saved files.
    if (n >= 3 && static_cast<unsigned char>(m_t[0]) == 0xEF && static_cast<unsigned char>(m_t[1]) == 0xBB &&
        static_cast<unsigned char>(m_t[2]) == 0xBF)
      m_i = 3;
    while (m_i < n) {
      char c = m_t[m_i];
      Pos pos{m_line, m_col};
      if (c == ' ' || c == '\t' || c == '\f' || c == '\v') {
        Advance(1);
      } else if (c == '\n' || c == '\r') {
        Push(out, TK::Newline, pos, "");
        NewLine();
      } else if (c == ':') {
        Push(out, TK::Colon, pos, ":");
        Advance(1);
      } else if (c == '\'') {
        SkipToLineEnd();
      } else if (c == '_' && Continuation()) {
        // handled by Continuation()
      } else if (IsDigit(c) || (c == '.' && m_i + 1 < n && IsDigit(m_t[m_i + 1]))) {
        size_t len = ScanDecimal(m_t.data() + m_i, n - m_i);
        double v = 0;
        auto r = std::from_chars(m_t.data() + m_i, m_t.data() + m_i + len, v);
        if (r.ec != std::errc() || !std::isfinite(v)) Fail("Overflow", pos);
        Token t{TK::Num, pos, "", "", v};
        out.push_back(std::move(t));
        Advance(len);
      } else if (c == '&' && m_i + 2 < n && (m_t[m_i + 1] == 'h' || m_t[m_i + 1] == 'H') &&
                 isxdigit(static_cast<unsigned char>(m_t[m_i + 2]))) {
        size_t j = m_i + 2;
        unsigned long long v = 0;
        while (j < n && isxdigit(static_cast<unsigned char>(m_t[j]))) {
          int d = IsDigit(m_t[j]) ? m_t[j] - '0' : (m_t[j] | 0x20) - 'a' + 10;
          v = v * 16 + static_cast<unsigned>(d);
          if (v > 0xFFFFFFFFull) Fail("Overflow", pos);
          ++j;
        }
        if (j < n && m_t[j] == '&') ++j;   // the Long type mark
        // Eight hex digits are a 32-bit pattern, as Long.
        Token t{TK::Num, pos, "", "", static_cast<double>(static_cast<int32_t>(static_cast<uint32_t>(v)))};
        out.push_back(std::move(t));
        Advance(j - m_i);
      } else if (c == '"') {
        std::string value;
        size_t j = m_i + 1;
        for (;;) {
          if (j >= n || m_t[j] == '\n' || m_t[j] == '\r') Fail("Unterminated string constant", pos);
          if (m_t[j] == '"') {
            if (j + 1 < n && m_t[j + 1] == '"') {
              value += '"';
              j += 2;
              continue;
            }
            ++j;
            break;
          }
          if (m_t[j] == '\0') Fail("Invalid character", Pos{m_line, m_col + CountChars(m_t.substr(m_i, j - m_i), j - m_i)});
          value += m_t[j++];
        }
        Push(out, TK::Str, pos, std::move(value));
        Advance(j - m_i);
      } else if (IsLetter(c)) {
        size_t j = m_i;
        while (j < n && (IsLetter(m_t[j]) || IsDigit(m_t[j]) || m_t[j] == '_')) ++j;
        if (j - m_i > 255) Fail("Name too long", pos);
        std::string shown = m_t.substr(m_i, j - m_i);
        std::string lower = ToLower(shown);
        if (lower == "rem" && (out.empty() || out.back().k == TK::Newline || out.back().k == TK::Colon)) {
          SkipToLineEnd();
          continue;
        }
        Token t{TK::Ident, pos, std::move(lower), std::move(shown), 0};
        out.push_back(std::move(t));
        Advance(j - m_i);
      } else {
        static const char* const kTwo[] = {"<>", "<=", ">=", "=<", "=>"};
        std::string op;
        if (m_i + 1 < n) {
          for (const char* two : kTwo)
            if (m_t.compare(m_i, 2, two) == 0) op = two;
        }
        if (op.empty() && strchr("+-*/\\^&=<>(),.", c) && c != '\0') op = std::string(1, c);
        if (op.empty()) Fail("Invalid character", pos);
        if (op == "=<") op = "<=";
        if (op == "=>") op = ">=";
        size_t len = op.size();
        Push(out, TK::Punct, pos, std::move(op));
        Advance(len);
      }
    }
    out.push_back(Token{TK::End, Pos{m_line, m_col}, "", "", 0});
    return out;
  }

 private:
  void Push(std::vector<Token>& out, TK k, Pos pos, std::string text) {
    Token t{k, pos, std::move(text), "", 0};
    out.push_back(std::move(t));
  }
  // Moves on by `bytes` bytes of one line.
  void Advance(size_t bytes) {
    for (size_t k = 0; k < bytes; ++k)
      if ((static_cast<unsigned char>(m_t[m_i + k]) & 0xC0) != 0x80) ++m_col;
    m_i += bytes;
  }
  void NewLine() {
    if (m_t[m_i] == '\r' && m_i + 1 < m_t.size() && m_t[m_i + 1] == '\n') ++m_i;
    ++m_i;
    ++m_line;
    m_col = 1;
  }
  void SkipToLineEnd() {
    size_t j = m_i;
    while (j < m_t.size() && m_t[j] != '\n' && m_t[j] != '\r') ++j;
    Advance(j - m_i);
  }
  // "_" after a blank and before the end of its line joins the next line.
  bool Continuation() {
    if (m_i > 0 && m_t[m_i - 1] != ' ' && m_t[m_i - 1] != '\t') return false;
    size_t j = m_i + 1;
    while (j < m_t.size() && (m_t[j] == ' ' || m_t[j] == '\t')) ++j;
    if (j < m_t.size() && m_t[j] != '\n' && m_t[j] != '\r') return false;
    Advance(j - m_i);
    if (m_i < m_t.size()) NewLine();
    return true;
  }

  const std::string& m_t;
  size_t m_i = 0;
  int m_line = 1;
  int m_col = 1;
};

const std::unordered_set<std::string>& Reserved() {
  static const std::unordered_set<std::string> words = {
      "and", "byref", "byval", "call", "case", "const", "dim", "do", "each", "else", "elseif", "empty",
      "end", "eqv", "exit", "false", "for", "function", "if", "imp", "in", "is", "loop", "mod", "next",
      "not", "nothing", "null", "on", "option", "or", "preserve", "private", "public", "redim", "rem",
      "select", "set", "step", "sub", "then", "to", "true", "until", "wend", "while", "xor"};
  return words;
}

// Binary operators and their precedence (higher binds tighter).
bool BinaryOp(const Token& t, Op* op, int* prec) {
  struct Row {
    const char* text;
    Op op;
    int prec;
  };
  static const Row kRows[] = {
      {"imp", Op::Imp, 1}, {"eqv", Op::Eqv, 2}, {"xor", Op::Xor, 3}, {"or", Op::Or, 4},
      {"and", Op::And, 5}, {"=", Op::Eq, 7},    {"<>", Op::Ne, 7},   {"<", Op::Lt, 7},
      {">", Op::Gt, 7},    {"<=", Op::Le, 7},   {">=", Op::Ge, 7},   {"&", Op::Cat, 8},
      {"+", Op::Add, 9},   {"-", Op::Sub, 9},   {"mod", Op::Mod, 10}, {"\\", Op::IDiv, 11},
      {"*", Op::Mul, 12},  {"/", Op::Div, 12},  {"^", Op::Pow, 14}};
  if (t.k != TK::Punct && t.k != TK::Ident) return false;
  for (const Row& r : kRows)
    if (t.text == r.text) {
      *op = r.op;
      *prec = r.prec;
      return true;
    }
  return false;
}
constexpr int kPrecNot = 7;   // "Not" takes comparisons and everything tighter
constexpr int kPrecNeg = 14;  // unary minus takes "^"

class Parser {
 public:
  explicit Parser(std::vector<Token> tokens) : m_tok(std::move(tokens)) {}

  std::unique_ptr<Module> ParseModuleText() {
    auto module = std::make_unique<Module>();
    m_module = module.get();
    for (;;) {
      SkipSeparators();
      if (Peek().k == TK::End) break;
      const Token& t = Peek();
      if (IsWord("option")) {
        Next();
        if (!IsWord("explicit")) Fail("Expected 'Explicit'", Peek().pos);
        Next();
        module->optionExplicit = true;
        EndOfStatement();
        continue;
      }
      size_t save = m_i;
      if (IsWord("public") || IsWord("private")) {
        Next();
        if (IsWord("sub") || IsWord("function")) {
          module->procs.push_back(ParseProc());
          continue;
        }
        if (IsWord("const")) {   // "Private Const x = 1"
          module->code.push_back(ParseStatement());
          EndOfStatement();
          continue;
        }
        // "Public x, y" declares like Dim.
        auto st = std::make_unique<Stmt>();
        st->k = Stmt::K::Dim;
        st->pos = t.pos;
        ParseDimItems(*st, false);
        EndOfStatement();
        module->code.push_back(std::move(st));
        continue;
      }
      m_i = save;
      if (IsWord("sub") || IsWord("function")) {
        module->procs.push_back(ParseProc());
        continue;
      }
      module->code.push_back(ParseStatement());
      EndOfStatement();
    }
    for (auto& p : module->procs) p->optionExplicit = module->optionExplicit;
    return module;
  }

  ExprP ParseCallText() {
    SkipSeparators();
    if (Peek().k == TK::End) Fail("Expected expression", Peek().pos);
    ExprP e = ParseExpr(0);
    SkipSeparators();
    if (Peek().k != TK::End) Fail("Expected end of statement", Peek().pos);
    return e;
  }

 private:
  // ---- tokens
  const Token& Peek(size_t ahead = 0) const {
    size_t i = m_i + ahead;
    return i < m_tok.size() ? m_tok[i] : m_tok.back();
  }
  const Token& Next() {
    const Token& t = Peek();
    if (m_i < m_tok.size() - 1) ++m_i;
    return t;
  }
  bool IsWord(const char* w, size_t ahead = 0) const {
    const Token& t = Peek(ahead);
    return t.k == TK::Ident && t.text == w;
  }
  bool IsPunct(const char* p) const { return Peek().k == TK::Punct && Peek().text == p; }
  void Expect(const char* p, const char* message) {
    if (!IsPunct(p)) Fail(message, Peek().pos);
    Next();
  }
  void ExpectWord(const char* w, const char* message) {
    if (!IsWord(w)) Fail(message, Peek().pos);
    Next();
  }
  bool AtStatementEnd() const {
    TK k = Peek().k;
    return k == TK::Newline || k == TK::Colon || k == TK::End || (m_singleLineIf && IsWord("else"));
  }
  void EndOfStatement() {
    if (!AtStatementEnd()) Fail("Expected end of statement", Peek().pos);
  }
  void SkipSeparators() {
    while (Peek().k == TK::Newline || Peek().k == TK::Colon) Next();
  }
  std::string IdentName(const char* message, std::string* shown = nullptr, Pos* pos = nullptr) {
    const Token& t = Peek();
    if (t.k != TK::Ident || Reserved().count(t.text)) Fail(message, t.pos);
    if (shown) *shown = t.shown;
    if (pos) *pos = t.pos;
    Next();
    return t.text;
  }

  // ---- nesting
  struct Nest {
    explicit Nest(Parser& p) : m_p(p) {
      if (++m_p.m_depth > kMaxNesting) Fail("Nesting too deep", m_p.Peek().pos);
    }
    ~Nest() { --m_p.m_depth; }
    Parser& m_p;
  };

  // ---- names and slots
  int Slot(const std::string& name, bool declare) {
    if (!m_proc) return -1;
    auto it = m_slots.find(name);
    int slot;
    if (it == m_slots.end()) {
      slot = m_proc->slotCount++;
      m_proc->declared.push_back(false);
      m_slots.emplace(name, slot);
    } else {
      slot = it->second;
    }
    if (declare) m_proc->declared[static_cast<size_t>(slot)] = true;
    return slot;
  }

  ExprP NameNode(const std::string& name, const std::string& shown, Pos pos) {
    auto e = std::make_unique<Expr>();
    e->k = Expr::K::Name;
    e->pos = pos;
    e->name = name;
    e->shown = shown;
    e->slot = Slot(name, false);
    return e;
  }

  // ---- procedures
  std::shared_ptr<Proc> ParseProc() {
    Nest nest(*this);
    auto proc = std::make_shared<Proc>();
    proc->pos = Peek().pos;
    proc->isFunction = IsWord("function");
    Next();
    proc->name = IdentName("Expected identifier", &proc->shown);
    m_proc = proc.get();
    m_slots.clear();
    if (IsPunct("(")) {
      Next();
      if (!IsPunct(")")) {
        for (;;) {
          bool byRef = true;
          if (IsWord("byval")) {
            byRef = false;
            Next();
          } else if (IsWord("byref")) {
            Next();
          }
          Pos pos = Peek().pos;
          std::string name = IdentName("Expected identifier");
          if (IsPunct("(")) {   // "a()": an array parameter
            Next();
            Expect(")", "Expected ')'");
          }
          if (m_slots.count(name)) Fail("Name redefined", pos);
          Slot(name, true);
          proc->params.push_back(Param{name, byRef});
          if (!IsPunct(",")) break;
          Next();
        }
      }
      Expect(")", "Expected ')'");
    }
    if (proc->isFunction) {
      if (m_slots.count(proc->name)) Fail("Name redefined", proc->pos);
      proc->resultSlot = Slot(proc->name, true);
    }
    EndOfStatement();
    const char* end = proc->isFunction ? "function" : "sub";
    m_exitProc = proc->isFunction ? "function" : "sub";
    ParseBlock(proc->body);
    if (!(IsWord("end") && IsWord(end, 1)))
      Fail(proc->isFunction ? "Expected 'End Function'" : "Expected 'End Sub'", Peek().pos);
    Next();
    Next();
    EndOfStatement();
    m_proc = nullptr;
    m_exitProc = nullptr;
    m_slots.clear();
    return proc;
  }

  // Statements up to a word that ends the block ("End", "Else", "ElseIf",
  // "Case", "Loop", "Next", "Wend") or the end of the text.
  void ParseBlock(Block& body) {
    Nest nest(*this);
    for (;;) {
      SkipSeparators();
      const Token& t = Peek();
      if (t.k == TK::End) return;
      if (t.k == TK::Ident && (t.text == "end" || t.text == "else" || t.text == "elseif" || t.text == "case" ||
                               t.text == "loop" || t.text == "next" || t.text == "wend"))
        return;
      body.push_back(ParseStatement());
      EndOfStatement();
    }
  }

  // Not counted itself: every way back into it passes a block, an argument
  // list or an expression, which count.
  std::unique_ptr<Stmt> ParseStatement() {
    auto st = std::make_unique<Stmt>();
    const Token& t = Peek();
    st->pos = t.pos;
    if (t.k != TK::Ident) Fail("Syntax error", t.pos);
    const std::string& w = t.text;
    if (w == "dim") {
      Next();
      st->k = Stmt::K::Dim;
      ParseDimItems(*st, false);
    } else if (w == "redim") {
      Next();
      st->k = Stmt::K::ReDim;
      if (IsWord("preserve")) {
        st->preserve = true;
        Next();
      }
      ParseDimItems(*st, true);
    } else if (w == "const") {
      Next();
      st->k = Stmt::K::Const;
      for (;;) {
        DimItem item;
        item.target = DeclaredName(true, nullptr);
        Expect("=", "Expected '='");
        item.bounds.push_back(ParseExpr(0));
        st->dims.push_back(std::move(item));
        if (!IsPunct(",")) break;
        Next();
      }
    } else if (w == "if") {
      ParseIf(*st);
    } else if (w == "select") {
      ParseSelect(*st);
    } else if (w == "for") {
      ParseFor(*st);
    } else if (w == "do") {
      ParseDo(*st);
    } else if (w == "while") {
      Next();
      st->k = Stmt::K::While;
      st->e1 = ParseExpr(0);
      ++m_loops;
      ParseBlock(st->body);
      --m_loops;
      ExpectWord("wend", "Expected 'Wend'");
    } else if (w == "exit") {
      Next();
      if (IsWord("do") && m_doLoops > 0) {
        st->k = Stmt::K::ExitDo;
      } else if (IsWord("for") && m_forLoops > 0) {
        st->k = Stmt::K::ExitFor;
      } else if (m_exitProc && IsWord(m_exitProc)) {
        st->k = Stmt::K::ExitProc;
      } else {
        Fail("Invalid 'Exit' statement", Peek().pos);
      }
      Next();
    } else if (w == "call") {
      Next();
      st->k = Stmt::K::Call;
      std::string shown;
      Pos pos;
      std::string name = IdentName("Expected identifier", &shown, &pos);
      st->target = NameNode(name, shown, pos);
      if (IsPunct("(")) {
        st->target->parens = true;
        ParseArgs(st->target->args);
      }
    } else if (w == "set") {
      Fail("Objects are not supported", t.pos);
    } else if (w == "on") {
      Fail("'On Error' is not supported", t.pos);
    } else if (w == "sub" || w == "function") {
      Fail("Syntax error", t.pos);
    } else {
      std::string shown;
      Pos pos;
      std::string name = IdentName("Syntax error", &shown, &pos);
      ExprP target = NameNode(name, shown, pos);
      if (IsPunct("(")) {
        target->parens = true;
        ParseArgs(target->args);
      }
      if (IsPunct("=")) {
        Next();
        st->k = Stmt::K::Assign;
        st->target = std::move(target);
        st->e1 = ParseExpr(0);
      } else {
        st->k = Stmt::K::Call;
        if (!target->parens && !AtStatementEnd()) {
          // "Name a, b": arguments without parentheses.
          Nest args(*this);
          target->parens = true;
          for (;;) {
            target->args.push_back(ParseExpr(0));
            if (!IsPunct(",")) break;
            Next();
          }
        }
        st->target = std::move(target);
      }
    }
    return st;
  }

  // The name a declaration introduces, as the target expression of its
  // item; `declare` gives it a slot of its own. The name's place goes to
  // `at` when asked.
  std::unique_ptr<Expr> DeclaredName(bool declare, Pos* at) {
    std::string shown;
    Pos pos;
    std::string name = IdentName("Expected identifier", &shown, &pos);
    auto target = std::make_unique<Expr>();
    target->k = Expr::K::Name;
    target->pos = pos;
    target->name = name;
    target->shown = shown;
    target->slot = Slot(name, declare);
    if (at) *at = pos;
    return target;
  }

  // "x", "x()", "x(3)", "x(2, 3)"; with `bounds` (ReDim) the bounds are
  // required.
  void ParseDimItems(Stmt& st, bool redim) {
    for (;;) {
      DimItem item;
      Pos pos;
      // ReDim names an array declared elsewhere (or an implicit one).
      item.target = DeclaredName(!redim, &pos);
      if (IsPunct("(")) {
        Nest nest(*this);
        Next();
        item.isArray = true;
        if (!IsPunct(")")) {
          for (;;) {
            item.bounds.push_back(ParseExpr(0));
            if (!IsPunct(",")) break;
            Next();
          }
        }
        if (item.bounds.size() > static_cast<size_t>(kMaxDims)) Fail("Too many dimensions", pos);
        Expect(")", "Expected ')'");
      }
      if (redim && item.bounds.empty()) Fail("Expected '('", Peek().pos);
      st.dims.push_back(std::move(item));
      if (!IsPunct(",")) break;
      Next();
    }
  }

  void ParseIf(Stmt& st) {
    st.k = Stmt::K::If;
    Next();
    IfArm first;
    first.cond = ParseExpr(0);
    ExpectWord("then", "Expected 'Then'");
    if (Peek().k != TK::Newline && Peek().k != TK::End) {
      // One line: "If c Then a: b Else c: d".
      bool outer = m_singleLineIf;
      m_singleLineIf = true;
      ParseLineStatements(first.body);
      st.arms.push_back(std::move(first));
      if (IsWord("else")) {
        Next();
        IfArm other;
        ParseLineStatements(other.body);
        st.arms.push_back(std::move(other));
      }
      m_singleLineIf = outer;
      return;
    }
    bool outer = m_singleLineIf;
    m_singleLineIf = false;
    ParseBlock(first.body);
    st.arms.push_back(std::move(first));
    for (;;) {
      if (IsWord("elseif")) {
        Next();
        IfArm arm;
        arm.cond = ParseExpr(0);
        ExpectWord("then", "Expected 'Then'");
        ParseBlock(arm.body);
        st.arms.push_back(std::move(arm));
      } else if (IsWord("else")) {
        Next();
        IfArm arm;
        ParseBlock(arm.body);
        st.arms.push_back(std::move(arm));
        break;
      } else {
        break;
      }
    }
    if (!(IsWord("end") && IsWord("if", 1))) Fail("Expected 'End If'", Peek().pos);
    Next();
    Next();
    m_singleLineIf = outer;
  }

  // Statements of a one-line If, separated by ":", up to "Else" or the end
  // of the line.
  void ParseLineStatements(Block& body) {
    Nest nest(*this);
    for (;;) {
      while (Peek().k == TK::Colon) Next();
      if (Peek().k == TK::Newline || Peek().k == TK::End || IsWord("else")) break;
      if (IsWord("end") || IsWord("elseif") || IsWord("case") || IsWord("loop") || IsWord("next") ||
          IsWord("wend"))
        Fail("Syntax error", Peek().pos);
      body.push_back(ParseStatement());
      EndOfStatement();
    }
    if (body.empty()) Fail("Syntax error", Peek().pos);
  }

  void ParseSelect(Stmt& st) {
    st.k = Stmt::K::Select;
    Next();
    ExpectWord("case", "Expected 'Case'");
    st.e1 = ParseExpr(0);
    EndOfStatement();
    bool outer = m_singleLineIf;
    m_singleLineIf = false;
    SkipSeparators();
    bool sawElse = false;
    while (IsWord("case")) {
      if (sawElse) Fail("Expected 'End Select'", Peek().pos);
      Next();
      CaseClause clause;
      if (IsWord("else")) {
        Next();
        sawElse = true;
      } else {
        for (;;) {
          clause.values.push_back(ParseExpr(0));
          if (!IsPunct(",")) break;
          Next();
        }
      }
      ParseBlock(clause.body);
      st.cases.push_back(std::move(clause));
    }
    if (!(IsWord("end") && IsWord("select", 1))) Fail("Expected 'End Select'", Peek().pos);
    Next();
    Next();
    m_singleLineIf = outer;
  }

  void ParseFor(Stmt& st) {
    Next();
    bool each = IsWord("each");
    if (each) Next();
    std::string shown;
    Pos pos;
    std::string name = IdentName("Expected identifier", &shown, &pos);
    st.target = NameNode(name, shown, pos);
    if (each) {
      st.k = Stmt::K::ForEach;
      ExpectWord("in", "Expected 'In'");
      st.e1 = ParseExpr(0);
    } else {
      st.k = Stmt::K::For;
      Expect("=", "Expected '='");
      st.e1 = ParseExpr(0);
      ExpectWord("to", "Expected 'To'");
      st.e2 = ParseExpr(0);
      if (IsWord("step")) {
        Next();
        st.e3 = ParseExpr(0);
      }
    }
    bool outer = m_singleLineIf;
    m_singleLineIf = false;
    ++m_forLoops;
    ParseBlock(st.body);
    --m_forLoops;
    ExpectWord("next", "Expected 'Next'");
    if (Peek().k == TK::Ident && !Reserved().count(Peek().text)) {
      if (Peek().text != name) Fail("Invalid 'Next' variable", Peek().pos);
      Next();
    }
    m_singleLineIf = outer;
  }

  void ParseDo(Stmt& st) {
    st.k = Stmt::K::Do;
    Next();
    if (IsWord("while") || IsWord("until")) {
      st.testFirst = true;
      st.untilCond = IsWord("until");
      Next();
      st.e1 = ParseExpr(0);
    }
    bool outer = m_singleLineIf;
    m_singleLineIf = false;
    ++m_doLoops;
    ParseBlock(st.body);
    --m_doLoops;
    ExpectWord("loop", "Expected 'Loop'");
    if (IsWord("while") || IsWord("until")) {
      if (st.testFirst) Fail("Expected end of statement", Peek().pos);
      st.untilCond = IsWord("until");
      Next();
      st.e1 = ParseExpr(0);
    }
    m_singleLineIf = outer;
  }

  // ---- expressions
  void ParseArgs(std::vector<ExprP>& args) {
    Nest nest(*this);
    Next();   // "("
    if (IsPunct(")")) {
      Next();
      return;
    }
    for (;;) {
      args.push_back(ParseExpr(0));
      if (!IsPunct(",")) break;
      Next();
    }
    Expect(")", "Expected ')'");
  }

  // Operators of at least `minPrec`, left to right.
  ExprP ParseExpr(int minPrec) {
    Nest nest(*this);
    ExprP lhs = ParseOperand();
    Expr* chain = nullptr;   // the chain this call built, open for more operands
    int chainPrec = -1;
    Op op;
    int prec;
    while (BinaryOp(Peek(), &op, &prec) && prec >= minPrec) {
      Pos pos = Peek().pos;
      Next();
      ExprP rhs = ParseExpr(prec + 1);
      if (chain && chainPrec == prec) {
        chain->ops.push_back(op);
        chain->args.push_back(std::move(rhs));
        continue;
      }
      auto node = std::make_unique<Expr>();
      node->k = Expr::K::Chain;
      node->pos = pos;
      node->args.push_back(std::move(lhs));
      node->args.push_back(std::move(rhs));
      node->ops.push_back(op);
      chain = node.get();
      chainPrec = prec;
      lhs = std::move(node);
    }
    return lhs;
  }

  ExprP ParseOperand() {
    const Token& t = Peek();
    if (t.k == TK::Ident && t.text == "not") {
      Next();
      auto e = std::make_unique<Expr>();
      e->k = Expr::K::Not;
      e->pos = t.pos;
      e->args.push_back(ParseExpr(kPrecNot));
      return e;
    }
    if (t.k == TK::Punct && (t.text == "-" || t.text == "+")) {
      bool minus = t.text == "-";
      Pos pos = t.pos;
      Next();
      auto e = std::make_unique<Expr>();
      e->k = Expr::K::Neg;
      e->pos = pos;
      e->parens = !minus;   // unary plus: a number, unchanged
      e->args.push_back(ParseExpr(kPrecNeg));
      return e;
    }
    return ParsePrimary();
  }

  ExprP ParsePrimary() {
    const Token& t = Peek();
    auto e = std::make_unique<Expr>();
    e->pos = t.pos;
    switch (t.k) {
      case TK::Num:
        e->lit = Value::Num(t.num);
        Next();
        return e;
      case TK::Str:
        e->lit = Value::Str(t.text);
        Next();
        return e;
      case TK::Punct:
        if (t.text == "(") {
          Nest nest(*this);
          Next();
          ExprP inner = ParseExpr(0);
          Expect(")", "Expected ')'");
          return inner;
        }
        Fail("Expected expression", t.pos);
      case TK::Ident: {
        if (t.text == "true" || t.text == "false") {
          e->lit = Value::Bool(t.text == "true");
          Next();
          return e;
        }
        if (t.text == "empty") {
          Next();
          return e;
        }
        if (t.text == "null") {
          e->lit.t = Value::T::Null;
          Next();
          return e;
        }
        if (t.text == "nothing") Fail("Objects are not supported", t.pos);
        if (Reserved().count(t.text)) Fail("Expected expression", t.pos);
        std::string shown = t.shown;
        std::string name = t.text;
        Next();
        ExprP n = NameNode(name, shown, e->pos);
        if (IsPunct("(")) {
          n->parens = true;
          ParseArgs(n->args);
        }
        if (IsPunct(".")) Fail("Objects are not supported", Peek().pos);
        return n;
      }
      default:
        Fail("Expected expression", t.pos);
    }
  }

  std::vector<Token> m_tok;
  size_t m_i = 0;
  int m_depth = 0;
  Module* m_module = nullptr;
  Proc* m_proc = nullptr;
  std::unordered_map<std::string, int> m_slots;
  const char* m_exitProc = nullptr;
  int m_loops = 0;
  int m_forLoops = 0;
  int m_doLoops = 0;
  bool m_singleLineIf = false;
};

void CheckSize(const std::string& text) {
  if (text.size() > kMaxSource) Fail("Macro text too long", Pos{1, 1});
}

}  // namespace qrscript_parse

std::unique_ptr<Module> ParseModule(const std::string& text) {
  qrscript_parse::CheckSize(text);
  qrscript_parse::Lexer lexer(text);
  qrscript_parse::Parser parser(lexer.Run());
  return parser.ParseModuleText();
}

ExprP ParseCall(const std::string& text) {
  qrscript_parse::CheckSize(text);
  qrscript_parse::Lexer lexer(text);
  qrscript_parse::Parser parser(lexer.Run());
  return parser.ParseCallText();
}

}  // namespace qrs

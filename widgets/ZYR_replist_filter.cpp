// Filtering the report list view's rows by a search text.
#include <memory>
#include <string>
#include <vector>

#include "base/ZYR_stringl_grep.h"
#include "platform/ZYP_SysUtils.h"
#include "widgets/ZYR_replist.h"

namespace zyr {

namespace {

// A Boolean search expression: words joined by AND, OR, NOT and parentheses.
struct TExprNode {
  // Kind starts as kTrue, so a node made by Parse for an empty or all-ignored expression matches
  // every row in evaluate.
  enum TKind { kWord, kAnd, kOr, kNot, kTrue } Kind = kTrue;
  std::string Word;
  std::unique_ptr<TExprNode> A, B;
};

// Recursive descent over the token list in three levels: orExpr over andExpr over factor, so NOT
// binds tightest, then AND, then OR; FPos is the shared cursor each level advances.
class TExprParser {
public:
  // Blanks and tabs only separate, each parenthesis is a token of its own, and any other run of
  // characters is a word; "a(b OR c)" gives a, (, b, OR, c, ).
  explicit TExprParser(const std::string &Text) {
    size_t i = 0;
    while (i < Text.size()) {
      const char ch = Text[i];
      if (ch == ' ' || ch == '\t') {
        ++i;
      } else if (ch == '(' || ch == ')') {
        FTokens.emplace_back(1, ch);
        ++i;
      } else {
        size_t j = i;
        while (j < Text.size() && Text[j] != ' ' && Text[j] != '\t' && Text[j] != '(' &&
               Text[j] != ')')
          ++j;
        FTokens.push_back(Text.substr(i, j - i));
        i = j;
      }
    }
  }

  // Stray closing parentheses end the expression; missing ones are implied.
  std::unique_ptr<TExprNode> Parse() {
    auto e = orExpr(0);
    // An empty or unusable expression gives a default kTrue node, so the caller can always
    // dereference the result.
    return e ? std::move(e) : std::make_unique<TExprNode>();
  }

private:
  // Nesting deeper than this reads the rest as words (no deep recursion).
  static constexpr int kMaxDepth = 200;
  std::vector<std::string> FTokens;
  size_t FPos = 0;

  // Keywords match in any case, so "or" and "Not" act as operators too; past the last token
  // nothing matches.
  bool at(const char *kw) const {
    return FPos < FTokens.size() && LowerCase(FTokens[FPos]) == LowerCase(kw);
  }
  // A missing side is dropped rather than joined: at the end of "a AND" factor returns null and
  // the result is just the word a.
  static std::unique_ptr<TExprNode> join(TExprNode::TKind k, std::unique_ptr<TExprNode> a,
                                         std::unique_ptr<TExprNode> b) {
    if (!a)
      return b;
    if (!b)
      return a;
    auto n = std::make_unique<TExprNode>();
    n->Kind = k;
    n->A = std::move(a);
    n->B = std::move(b);
    return n;
  }
  std::unique_ptr<TExprNode> orExpr(int depth) {
    auto left = andExpr(depth);
    while (at("OR")) {
      ++FPos;
      left = join(TExprNode::kOr, std::move(left), andExpr(depth));
    }
    return left;
  }
  std::unique_ptr<TExprNode> andExpr(int depth) {
    auto left = factor(depth);
    // Adjacent factors are ANDed even without the keyword, so "a b" equals "a AND b"; the loop
    // stops at ")" or OR to hand control back to orExpr or the enclosing parenthesis.
    while (FPos < FTokens.size() && FTokens[FPos] != ")" && !at("OR")) {
      if (at("AND"))
        ++FPos;
      left = join(TExprNode::kAnd, std::move(left), factor(depth));
    }
    return left;
  }
  std::unique_ptr<TExprNode> factor(int depth) {
    if (FPos >= FTokens.size() || FTokens[FPos] == ")")
      return nullptr;
    // Past kMaxDepth levels, "NOT" and "(" fall through and are read as plain words, bounding the
    // recursion.
    if (depth < kMaxDepth && at("NOT")) {
      ++FPos;
      auto inner = factor(depth + 1);
      // A trailing NOT with nothing after it yields null, which join then drops.
      if (!inner)
        return nullptr;
      auto n = std::make_unique<TExprNode>();
      n->Kind = TExprNode::kNot;
      n->A = std::move(inner);
      return n;
    }
    if (depth < kMaxDepth && FTokens[FPos] == "(") {
      ++FPos;
      auto inner = orExpr(depth + 1);
      // A missing closing parenthesis is implied at the end of the tokens.
      if (FPos < FTokens.size() && FTokens[FPos] == ")")
        ++FPos;
      return inner;
    }
    auto n = std::make_unique<TExprNode>();
    n->Kind = TExprNode::kWord;
    n->Word = FTokens[FPos++];
    return n;
  }
};

// Has is called once per reached word; && and || skip the second side when the first decides.
template <class F> bool evaluate(const TExprNode &n, const F &Has) {
  switch (n.Kind) {
  case TExprNode::kWord:
    return Has(n.Word);
  case TExprNode::kAnd:
    return evaluate(*n.A, Has) && evaluate(*n.B, Has);
  case TExprNode::kOr:
    return evaluate(*n.A, Has) || evaluate(*n.B, Has);
  case TExprNode::kNot:
    return !evaluate(*n.A, Has);
  default:
    return true;
  }
}

// loAND and any operator not listed fall to the default, plain AND.
bool combine(bool Own, bool Found, TLogicOp Op) {
  switch (Op) {
  case loOR:
    return Own || Found;
  case loXOR:
    return Own != Found;
  case loANDNot:
    return Own && !Found;
  case loORNot:
    return Own || !Found;
  case loXORNot:
    return Own == Found;
  default:
    return Own && Found;
  }
}

} // namespace

bool TReportListView::RowShown(int32_t Row) const {
  // Data row r lives in grid row CountHeadRows() + r - 1; a row counts as shown only while that
  // grid row has a positive height.
  return inRow(Row) && RowHeights(CountHeadRows() + Row - 1) > 0;
}

int32_t TReportListView::FilterAndSort(const std::string &Text, const std::vector<int32_t> &Cols,
                                       bool MatchCase, TFilterMode Mode, int32_t SortCol,
                                       bool Ascending) {
  HideEditor();
  const bool sp = FSuppressPaint;
  // Painting is held off during sorting and the height changes and restored to its previous value
  // before the single repaint.
  FSuppressPaint = true;
  // Sorting comes first and only for a column in range, so the filter then runs over rows in their
  // new order.
  if (SortCol >= 1 && SortCol <= NrOfColumns())
    sortData(SortCol, 0, Ascending);
  std::vector<int32_t> cols;
  for (int32_t c : Cols)
    if (inCol(c))
      cols.push_back(c);
  // Columns not in range are dropped; an empty list means all columns.
  if (Cols.empty())
    for (int32_t c = 1; c <= NrOfColumns(); ++c)
      cols.push_back(c);

  // Without MatchCase both the text and the cells are lower-cased, so substring and Boolean
  // searches ignore case.
  const auto fold = [MatchCase](const std::string &s) { return MatchCase ? s : LowerCase(s); };
  const std::string needle = fold(Text);
  std::unique_ptr<TExprNode> expr;
  if (Mode == fmBoolean)
    expr = TExprParser(needle).Parse();
  // Grep mode uses the unfolded Text and lets the grep object ignore case itself, which is why
  // cells stay unfolded there.
  TGrep grep(nullptr);
  if (Mode == fmGrep) {
    grep.SetStopOnError(false);
    grep.SetIgnoreCase(!MatchCase);
    grep.SetRegExp(Text);
  }

  const int32_t H = CountHeadRows();
  int32_t shown = 0;
  for (int32_t r = 1; r <= NrOfRows(); ++r) {
    bool own = true;
    // An empty text leaves every row's own result true, though OnBeforeFilter can still hide rows.
    if (!Text.empty()) {
      std::vector<std::string> cells;
      for (int32_t c : cols)
        cells.push_back(Mode == fmGrep ? Elem(c, r) : fold(Elem(c, r)));
      // A word matches when it is a substring of any searched cell of the row.
      const auto has = [&cells](const std::string &w) {
        for (const std::string &s : cells)
          if (s.find(w) != std::string::npos)
            return true;
        return false;
      };
      if (Mode == fmSimple) {
        own = has(needle);
      } else if (Mode == fmBoolean) {
        own = evaluate(*expr, has);
      } else {
        own = false;
        for (const std::string &s : cells) {
          int32_t pos = 0;
          // Each cell is searched from position 1; with stop-on-error off, an expression that
          // fails to compile leaves LastError non-zero and no row matches.
          grep.SetSearchStartPos(1);
          if (grep.LastError() == 0 && grep.MatchString(s, pos)) {
            own = true;
            break;
          }
        }
      }
    }
    bool found = own;
    if (OnBeforeFilter) {
      // The handler starts from the row's own result and loAND, so leaving both untouched keeps
      // that result; setting op to loORNot and theirs to false shows the row whatever the text
      // found.
      bool theirs = own;
      TLogicOp op = loAND;
      OnBeforeFilter(this, r, theirs, op);
      found = combine(own, theirs, op);
    }
    // Hidden rows get height 0 and shown rows the default height, so earlier custom heights are
    // not kept.
    SetRowHeights(H + r - 1, found ? DefaultRowHeight() : 0);
    shown += found;
  }
  FSuppressPaint = sp;
  repaint();
  return shown;
}

} // namespace zyr

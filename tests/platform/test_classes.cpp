/*
 * Tests component ownership, naming, free notification and loading state, then Assign between
 * persistent classes and string-list sorting, name=value access, text and comma text. TProbe is
 * the shared probe: each destruction adds one to gDestroyed under its tag, and each notification
 * is logged in its own seen list. The ownership tests read those counts and lists after deleting
 * in different orders.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "platform/ZYP_Classes.h"

using namespace zyr;

namespace {

// Records every destruction, so double frees and leaks show up as counts.
std::map<std::string, int> gDestroyed;

class TProbe : public TComponent {
public:
  explicit TProbe(TComponent *owner, const std::string &tag) : TComponent(owner), FTagName(tag) {}
  ~TProbe() override { ++gDestroyed[FTagName]; }
  std::vector<std::pair<TComponent *, TOperation>> seen;

protected:
  // The base handler runs first, so the component's own bookkeeping is done before the event is
  // logged.
  void Notification(TComponent *c, TOperation op) override {
    TComponent::Notification(c, op);
    seen.emplace_back(c, op);
  }

private:
  std::string FTagName;
};

class TColourSettings : public TPersistent {
public:
  int Colour = 0;
  // Copies only from another TColourSettings. Any other source, null included, falls through to
  // the base Assign, which the Persistent test expects to raise EConvertError naming both classes.
  void Assign(const TPersistent *Source) override {
    if (auto *s = dynamic_cast<const TColourSettings *>(Source)) {
      Colour = s->Colour;
      return;
    }
    TPersistent::Assign(Source);
  }
};

// Has no Assign of its own, so it serves as the unrelated source.
class TFontSettings : public TPersistent {};

} // namespace

TEST(Ownership, OwnerFreesItsComponentsExactlyOnce) {
  // Destruction orders: owner only; child first then owner; grandchild first.
  enum Order { ownerOnly, childFirst, grandchildFirst };
  for (Order order : {ownerOnly, childFirst, grandchildFirst}) {
    // Cleared each round so the counts belong to one destruction order only.
    gDestroyed.clear();
    auto *owner = new TProbe(nullptr, "owner");
    auto *a = new TProbe(owner, "a");
    auto *b = new TProbe(owner, "b");
    auto *g = new TProbe(a, "g");
    // g is owned by a, not by owner, so owner counts two.
    EXPECT_EQ(owner->ComponentCount(), 2);
    if (order == childFirst) {
      delete a; // takes g with it
      EXPECT_EQ(owner->ComponentCount(), 1);
      EXPECT_EQ(owner->Components(0), b);
    } else if (order == grandchildFirst) {
      delete g;
      EXPECT_EQ(a->ComponentCount(), 0);
    }
    delete owner;
    // A count of exactly 1 for all four, in every order, means no leak and no double free.
    for (const char *n : {"owner", "a", "b", "g"})
      EXPECT_EQ(gDestroyed[n], 1) << n << " in order " << order;
  }
}

TEST(Ownership, NamesAreUniquePerOwnerAndFoundWithoutCase) {
  TProbe owner(nullptr, "o");
  auto *a = new TProbe(&owner, "a");
  a->SetName("Chart1");
  auto *b = new TProbe(&owner, "b");
  EXPECT_THROW(b->SetName("chart1"), EComponentError);
  EXPECT_THROW(b->SetName("1abc"), EComponentError);
  b->SetName("Chart2");
  EXPECT_EQ(owner.FindComponent("CHART2"), b);
  EXPECT_EQ(owner.FindComponent("none"), nullptr);
  EXPECT_EQ(b->ComponentIndex(), 1);
  // An out-of-range index gives nullptr rather than raising.
  EXPECT_EQ(owner.Components(5), nullptr);
}

TEST(Ownership, FreeNotificationTellsTheWatcher) {
  TProbe watcher(nullptr, "w");
  auto *watched = new TProbe(nullptr, "x");
  watched->FreeNotification(&watcher);
  delete watched;
  ASSERT_EQ(watcher.seen.size(), 1u);
  // watched is already deleted here, so only its address is compared.
  EXPECT_EQ(watcher.seen[0].first, watched);
  EXPECT_EQ(watcher.seen[0].second, opRemove);
}

TEST(Ownership, LoadingStateEndsWithLoaded) {
  TProbe c(nullptr, "c");
  c.SetLoading(true);
  EXPECT_TRUE(c.ComponentState().Contains(csLoading));
  c.Loaded();
  EXPECT_FALSE(c.ComponentState().Contains(csLoading));
}

TEST(Persistent, AssignCopiesOrNamesBothClasses) {
  TColourSettings a, b;
  a.Colour = 7;
  b.Assign(&a);
  EXPECT_EQ(b.Colour, 7);
  TFontSettings f;
  try {
    b.Assign(&f);
    FAIL() << "Assign of an unrelated class must raise";
  } catch (const EConvertError &e) {
    EXPECT_EQ(e.Message(), "Cannot assign a TFontSettings to a TColourSettings");
  }
  try {
    b.Assign(nullptr);
    FAIL();
  } catch (const EConvertError &e) {
    EXPECT_EQ(e.Message(), "Cannot assign a nil to a TColourSettings");
  }
}

TEST(StringList, SortedFindNamesAndText) {
  TStringList sl;
  int changes = 0;
  sl.OnChange = [&](TObject *) { ++changes; };
  sl.SetSorted(true);
  for (const char *s : {"pear", "Apple", "fig", "apple"})
    sl.Add(s);
  // Three changes means one OnChange per accepted Add; the ignored duplicate raises none.
  EXPECT_EQ(sl.Count(), 3); // "apple" is a duplicate without case, ignored
  EXPECT_EQ(sl[0], "Apple");
  EXPECT_EQ(sl[2], "pear");
  EXPECT_EQ(sl.IndexOf("FIG"), 1);
  EXPECT_EQ(changes, 3);
  EXPECT_THROW(sl.Strings(3), EListError);
  // Inserting at a position is refused on a sorted list.
  EXPECT_THROW(sl.Insert(0, "x"), EListError);

  TStringList kv;
  kv.SetText("a=1\r\nb=2\nc");
  EXPECT_EQ(kv.Count(), 3);
  EXPECT_EQ(kv.Values("B"), "2");
  kv.SetValues("a", "9");
  EXPECT_EQ(kv[0], "a=9");
  // The input mixes CRLF and LF line breaks and ends without one, yet Text writes CRLF after every
  // line, the last one included.
  EXPECT_EQ(kv.Text(), "a=9\r\nb=2\r\nc\r\n");
  // The space after a comma is skipped, quotes group "y z", and a doubled quote inside quotes
  // stands for one literal quote.
  kv.SetCommaText("x, \"y z\",\"q\"\"\"");
  ASSERT_EQ(kv.Count(), 3);
  EXPECT_EQ(kv[1], "y z");
  EXPECT_EQ(kv[2], "q\"");
  EXPECT_EQ(kv.CommaText(), "x,\"y z\",\"q\"\"\"");
}

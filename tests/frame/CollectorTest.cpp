/*
 * Checks the keyed bag that windows use to hand each other parameters, and the record a dialog
 * fills in for its caller. item writes or replaces a value, or reads it when given just a key,
 * while add insists on a new key. Failures are compared by error number through a small helper,
 * and each is followed by a look at the bag to show that it did not change. Objects are shared
 * with the bag, whereas arrays are copied.
 */
#include "frame/clsCollector.h"
#include "frame/clsStrPass.h"

#include "platform/runtime/Error.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// An empty object whose lifetime can be watched through a weak_ptr.
struct Probe : rt::Object {};

// Gives the number of the error the action raises, or 0 if it ends normally. Exceptions of other
// types pass through and fail the test.
int errorNumberOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const rt::Error& e) {
        return e.number();
    }
    return 0;
}

TEST(Collector, KeysCompareWithoutRegardToCase)
{
    clsCollector bag;
    bag.item("RESULT", true);
    EXPECT_EQ(bag.item("Result"), rt::Variant(true));
    EXPECT_FALSE(bag.keyIsMissing("result"));

    // Writing under another spelling of the key replaces the value, so the count stays at 1.
    bag.item("result", std::int16_t{2});
    EXPECT_EQ(bag.Count(), 1);
    EXPECT_EQ(bag.item("ReSuLt"), rt::Variant(std::int16_t{2}));
}

// Case is ignored but blanks are not: " AB" finds " ab", while "ab " with a trailing blank finds
// nothing.
TEST(Collector, BlanksInKeysAreSignificant)
{
    clsCollector bag;
    bag.add("plain", "ab");
    bag.add("inner", "a b");
    bag.add("leading", " ab");
    EXPECT_EQ(bag.Count(), 3);
    EXPECT_EQ(bag.item(" AB"), rt::Variant("leading"));
    EXPECT_TRUE(bag.keyIsMissing("ab "));
}

TEST(Collector, AddOfExistingKeyFailsAndLeavesBagUnchanged)
{
    clsCollector bag;
    bag.add(std::int32_t{7}, "companyID");
    EXPECT_EQ(errorNumberOf([&] { bag.add(std::int32_t{8}, "CompanyId"); }), rt::Error::keyExists().number());
    EXPECT_EQ(bag.Count(), 1);
    EXPECT_EQ(bag.item("COMPANYID"), rt::Variant(std::int32_t{7}));
}

TEST(Collector, RemoveOfAbsentKeyFailsAndLeavesBagUnchanged)
{
    clsCollector bag;
    bag.add("x", "Name");
    EXPECT_EQ(errorNumberOf([&] { bag.Remove("ticker"); }), rt::Error::elementNotFound().number());
    EXPECT_EQ(bag.Count(), 1);

    bag.Remove("NAME");
    EXPECT_EQ(bag.Count(), 0);
    EXPECT_TRUE(bag.keyIsMissing("Name"));
}

// A null result alone does not tell an absent key from a stored null; keyIsMissing does. Reading
// must not create the entry as a side effect.
TEST(Collector, ReadingAnAbsentKeyGivesNullAndAddsNothing)
{
    clsCollector bag;
    EXPECT_TRUE(bag.item("result").isNull());
    EXPECT_TRUE(bag.keyIsMissing("result"));
    EXPECT_EQ(bag.Count(), 0);
}

TEST(Collector, ObjectsAreHeldByReferenceUntilTheBagEnds)
{
    auto probe = std::make_shared<Probe>();
    std::weak_ptr<Probe> watch = probe;
    {
        clsCollector bag;
        bag.item("trs", std::int16_t{1});
        bag.item("TRS", rt::ObjectRef(probe));
        // Drops the test's own reference, so from here on only the bag can keep the object alive.
        // Once the inner block ends, the object must be gone too.
        probe.reset();
        ASSERT_FALSE(watch.expired()); // the bag keeps it alive
        EXPECT_EQ(bag.item("trs").object(), watch.lock());
    }
    EXPECT_TRUE(watch.expired());
}

TEST(Collector, ArraysAreStoredAsCopies)
{
    clsCollector bag;
    rt::Variant values(rt::VariantArray{rt::Variant(1.5), rt::Variant("a")});
    bag.item("list", values);
    // Changes the source after storing and, further down, the array that was read. Neither may
    // reach the stored 1.5 and "a", so a copy is made in both directions.
    values.array()[0] = rt::Variant(9.0);

    rt::Variant read = bag.item("LIST");
    read.array()[1] = rt::Variant("changed");
    EXPECT_EQ(bag.item("list"), rt::Variant(rt::VariantArray{rt::Variant(1.5), rt::Variant("a")}));
}

TEST(StrPass, NewRecordReadsAsCancel)
{
    const clsStrPass pass;
    EXPECT_FALSE(pass.blnResult);
    EXPECT_TRUE(pass.strTitle.isEmpty());
    EXPECT_TRUE(pass.strResult.isEmpty());
    EXPECT_TRUE(pass.strResult2.isEmpty());
    EXPECT_TRUE(pass.strResult3.isEmpty());
    EXPECT_EQ(pass.lngResult, 0);
    EXPECT_EQ(pass.intResult, 0);
    EXPECT_EQ(pass.sngResult, 0.0f);
    EXPECT_EQ(pass.ObjRef, nullptr);
}

} // namespace

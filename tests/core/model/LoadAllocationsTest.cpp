// A load makes a handful of allocations whatever the number of questions: texts, questions and
// answers each come in blocks. Every allocation of this program is counted, so it is a program of
// its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>
#include <variant>

#include "FourAnswerExam.h"
#include "core/model/ExamFile.h"

namespace {

std::size_t allocations = 0;

void* Allocate(std::size_t bytes, std::size_t alignment) {
    ++allocations;
    void* p = alignment <= alignof(std::max_align_t)
                  ? std::malloc(bytes ? bytes : 1)
                  : std::aligned_alloc(alignment, (bytes + alignment - 1) / alignment * alignment);
    if (!p)
        throw std::bad_alloc();
    return p;
}

} // namespace

void* operator new(std::size_t bytes) {
    return Allocate(bytes, 0);
}
void* operator new[](std::size_t bytes) {
    return Allocate(bytes, 0);
}
void* operator new(std::size_t bytes, std::align_val_t a) {
    return Allocate(bytes, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t bytes, std::align_val_t a) {
    return Allocate(bytes, static_cast<std::size_t>(a));
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

using namespace kvalitor;

namespace {

// The allocations of reading an exam of `questions` questions of four answers each.
std::size_t LoadAllocations(int questions) {
    const std::string bytes = ExamFile::Write(kvalitor::testing::FourAnswerExam(questions));
    const std::size_t before = allocations;
    ExamFile::ReadResult read = ExamFile::Read(bytes);
    const std::size_t made = allocations - before;
    EXPECT_TRUE(std::holds_alternative<ExamFileData>(read));
    return made;
}

} // namespace

TEST(LoadAllocations, DoNotGrowWithTheNumberOfQuestions) {
    const std::size_t few = LoadAllocations(10);
    const std::size_t many = LoadAllocations(5000);
    EXPECT_LE(few, 12u);
    EXPECT_EQ(many, few);
}

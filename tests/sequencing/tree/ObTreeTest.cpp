#include "sequencing/tree/ObTree.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "moldata/archive/RhArchive.h"
#include "moldata/archive/RhArchiveException.h"
#include "tests/sequencing/chrom/ChromTestSupport.h"
#include "tests/support/CoreArchiveClasses.h"

namespace {

using ::testing::ElementsAre;

// A node with an id of its own, as derived trees give their nodes.
class NumberedNode : public CObTree {
    RH_OBJECT(NumberedNode, CObTree)

public:
    NumberedNode() = default;
    explicit NumberedNode(std::int32_t id) { SetId(id); }
    NumberedNode(CObTree* parent, std::unique_ptr<CObject> payload)
        : CObTree(parent, std::move(payload)) {}
};

class Label : public CObject {
    RH_OBJECT(Label, CObject)

public:
    Label() = default;
    explicit Label(std::string t) : text(std::move(t)) {}
    std::string text;
    void Exchange(CRhArchive& ar) { ar.XMember(text); }
};

std::unique_ptr<NumberedNode> Node(std::int32_t id, const std::string& label = "") {
    auto node = std::make_unique<NumberedNode>(id);
    if (!label.empty()) {
        node->SetNodeData(std::make_unique<Label>(label));
    }
    return node;
}

std::string LabelOf(const CObTree* node) {
    const auto* label = dynamic_cast<const Label*>(node->GetNodeData());
    return label != nullptr ? label->text : "";
}

std::vector<std::int32_t> PreOrderIds(CObTree& root) {
    std::vector<std::int32_t> ids;
    root.ForEach(nullptr, [&ids](CObTree& node) { ids.push_back(node.GetId()); });
    return ids;
}

// root 1 with children 2 (child 3) and 4 (child 5).
class ObTreeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterArchiveClasses();
        RegisterArchiveClass<NumberedNode>("TestNumberedNode");
        RegisterArchiveClass<Label>("TestLabel");
    }
    void SetUp() override {
        root = Node(1, "root");
        a = root->AddChild(Node(2, "a"));
        a1 = a->AddChild(Node(3, "a1"));
        b = root->AddChild(Node(4, "b"));
        b1 = b->AddChild(Node(5, "b1"));
    }

    std::unique_ptr<NumberedNode> root;
    CObTree* a = nullptr;
    CObTree* a1 = nullptr;
    CObTree* b = nullptr;
    CObTree* b1 = nullptr;
};

TEST_F(ObTreeTest, NodesKnowTheirPlace) {
    EXPECT_TRUE(root->IsRoot());
    EXPECT_FALSE(b1->IsRoot());
    EXPECT_EQ(b1->GetRoot(), root.get());
    EXPECT_EQ(b1->GetParent(), b);
    EXPECT_EQ(b1->GetParentId(), 4);
    EXPECT_EQ(root->GetParentId(), 0);
    EXPECT_EQ(root->GetDescendantCount(), 5);
    EXPECT_EQ(a->GetDescendantCount(), 2);
    EXPECT_EQ(a1->GetDescendantCount(), 1);
}

TEST_F(ObTreeTest, Navigation) {
    EXPECT_EQ(root->GetFirstChild(), a);
    EXPECT_EQ(root->GetFirstChild(b), b1);
    EXPECT_EQ(root->GetFirstChild(a1), nullptr);
    EXPECT_EQ(a->GetNextSibling(), b);
    EXPECT_EQ(b->GetPrevSibling(), a);
    EXPECT_EQ(a->GetPrevSibling(), nullptr);
    EXPECT_EQ(b->GetNextSibling(), nullptr);
    EXPECT_EQ(root->GetNextSibling(), nullptr);
    EXPECT_EQ(root->IndexOfChild(b), 1);
    EXPECT_EQ(root->IndexOfChild(b1), -1);
}

TEST_F(ObTreeTest, WalksArePreOrder) {
    EXPECT_THAT(PreOrderIds(*root), ElementsAre(1, 2, 3, 4, 5));
    std::vector<std::int32_t> below;
    root->ForEach(b, [&below](CObTree& node) { below.push_back(node.GetId()); });
    EXPECT_THAT(below, ElementsAre(4, 5));
    root->ForEach(nullptr, nullptr);

    EXPECT_EQ(root->GetNodeAt(0), root.get());
    EXPECT_EQ(b1->GetNodeAt(3), b);
    EXPECT_EQ(root->GetNodeAt(5), nullptr);
    EXPECT_EQ(root->GetNodeAt(-1), nullptr);
    EXPECT_EQ(root->IndexOf(b1), 4);
    EXPECT_EQ(root->IndexOf(root.get()), 0);
    NumberedNode outside(9);
    EXPECT_EQ(root->IndexOf(&outside), 0);
    EXPECT_TRUE(a1->Contains(b1));
    EXPECT_FALSE(root->Contains(&outside));
    EXPECT_TRUE(a->IsInSubtree(a1));
    EXPECT_TRUE(a->IsInSubtree(a));
    EXPECT_FALSE(a->IsInSubtree(b1));
}

TEST_F(ObTreeTest, FindNodeById) {
    EXPECT_EQ(root->FindNodeById(nullptr, 5), b1);
    EXPECT_EQ(root->FindNodeById(a, 5), nullptr);
    EXPECT_EQ(root->FindNodeById(b, 0), root.get());
    EXPECT_EQ(a1->FindNodeById(nullptr, 4), b);
    EXPECT_EQ(root->FindNodeById(nullptr, 77), nullptr);
}

TEST_F(ObTreeTest, AddingTheSameChildTwiceKeepsOneEntry) {
    EXPECT_EQ(root->AddChild(std::unique_ptr<CObTree>(b)), b);
    EXPECT_EQ(root->GetChildren().size(), 2u);
    EXPECT_EQ(root->GetDescendantCount(), 5);
}

TEST_F(ObTreeTest, DeletingAndDetachingNodes) {
    root->DeleteNode(a);
    EXPECT_THAT(PreOrderIds(*root), ElementsAre(1, 4, 5));
    EXPECT_EQ(root->GetDescendantCount(), 3);
    root->DeleteNode(root.get());
    EXPECT_EQ(root->GetDescendantCount(), 3);

    std::unique_ptr<CObTree> detached = root->DetachNode(b1);
    ASSERT_EQ(detached.get(), b1);
    EXPECT_FALSE(root->Contains(b1));
    EXPECT_EQ(b->GetDescendantCount(), 1);
    EXPECT_EQ(b1->GetParent(), b) << "a detached node keeps its links until it is attached";
    EXPECT_EQ(b1->GetNextSibling(), nullptr);
    EXPECT_EQ(root->DetachNode(b1), nullptr);

    root->AddChild(std::move(detached));
    EXPECT_THAT(PreOrderIds(*root), ElementsAre(1, 4, 5));
    EXPECT_EQ(b1->GetParent(), root.get());
    EXPECT_EQ(b1->GetParentId(), 1);
}

TEST_F(ObTreeTest, AttachingASubtreeMovesItIntoTheTree) {
    auto other = Node(10);
    CObTree* sub = other->AddChild(Node(11));
    CObTree* leaf = sub->AddChild(Node(12));
    b1->AddChild(other->DetachNode(sub));
    EXPECT_EQ(leaf->GetRoot(), root.get());
    EXPECT_EQ(root->GetDescendantCount(), 7);
    EXPECT_EQ(other->GetDescendantCount(), 1);
}

TEST_F(ObTreeTest, NodeMadeForAParentIsNotCountedUntilAdded) {
    {
        NumberedNode loose(root.get(), nullptr);
        EXPECT_EQ(loose.GetRoot(), root.get());
        EXPECT_EQ(loose.GetParentId(), 1);
        EXPECT_FALSE(root->Contains(&loose));
    }
    EXPECT_EQ(root->GetDescendantCount(), 5);
}

TEST_F(ObTreeTest, CopyIsAnEmptyNodeOfTheSameShapeOfPayload) {
    const NumberedNode copy(*static_cast<NumberedNode*>(b));
    EXPECT_EQ(copy.GetId(), 4);
    EXPECT_EQ(copy.GetParentId(), 1);
    EXPECT_TRUE(copy.GetChildren().empty());
    ASSERT_NE(copy.GetNodeData(), nullptr);
    EXPECT_NE(copy.GetNodeData(), b->GetNodeData());
    EXPECT_EQ(LabelOf(&copy), "");
    EXPECT_EQ(&copy.GetNodeData()->GetRuntimeClass(), &Label::Runtime());
    EXPECT_EQ(root->GetDescendantCount(), 5);
}

TEST_F(ObTreeTest, ArchiveKeepsTheShape) {
    const std::string text = chrom_test::Store(*root);
    const std::unique_ptr<CObTree> read = chrom_test::Load<CObTree>(text);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->IsRoot());
    EXPECT_THAT(PreOrderIds(*read), ElementsAre(1, 2, 3, 4, 5));
    EXPECT_EQ(read->GetChildren().size(), 2u);
    EXPECT_EQ(read->GetDescendantCount(), 5);
    read->ForEach(nullptr, [&read](CObTree& node) {
        EXPECT_EQ(node.GetRoot(), read.get());
        if (&node != read.get()) {
            EXPECT_GE(node.GetParent()->IndexOfChild(&node), 0);
            EXPECT_EQ(node.GetParentId(), node.GetParent()->GetId());
            EXPECT_EQ(node.GetDescendantCount(),
                      1 + static_cast<std::int32_t>(node.GetChildren().size()));
        }
    });
    const CObTree* readB1 = read->FindNodeById(nullptr, 5);
    ASSERT_NE(readB1, nullptr);
    EXPECT_EQ(LabelOf(readB1), "b1");
    EXPECT_EQ(readB1->GetParent()->GetId(), 4);
    EXPECT_EQ(chrom_test::Store(*read), text);
}

TEST_F(ObTreeTest, PlainNodesArchiveAsObjectTree) {
    CObTree plain;
    CObTree* child = plain.AddChild(std::make_unique<CObTree>());
    child->AddChild(std::make_unique<CObTree>());
    const std::string text = chrom_test::Store(plain);
    EXPECT_EQ(text,
              "\r\nobj|ObjectTree|0|0\r\nnull\r\nobj|Object*|1"
              "\r\nobj|ObjectTree|0|0\r\nnull\r\nobj|Object*|1"
              "\r\nobj|ObjectTree|0|0\r\nnull\r\nobj|Object*|0\r\nend\r\nend"
              "\r\nend\r\nend\r\nend\r\nend");
    // Every node has id 0; the nesting alone gives each its parent.
    const std::unique_ptr<CObTree> read = chrom_test::Load<CObTree>(text);
    ASSERT_EQ(read->GetChildren().size(), 1u);
    const CObTree* readChild = read->GetChildren()[0].get();
    ASSERT_EQ(readChild->GetChildren().size(), 1u);
    EXPECT_EQ(readChild->GetChildren()[0]->GetParent(), readChild);
    EXPECT_FALSE(readChild->IsRoot());
    EXPECT_EQ(read->GetDescendantCount(), 3);
}

TEST_F(ObTreeTest, ChildListHoldsOnlyNodes) {
    const std::string text =
        "\r\nobj|ObjectTree|0|0\r\nnull\r\nobj|Object*|1"
        "\r\nobj|TestLabel|x\r\nend\r\nend\r\nend";
    EXPECT_THROW(chrom_test::Load<CObTree>(text), CRhArchiveException);
}

}  // namespace

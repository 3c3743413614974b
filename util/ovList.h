#pragma once

#include <utility>
#include <vector>

#include <wx/object.h>

// A doubly linked list whose nodes come from blocks allocated in one piece:
// a free node is reused first, and only when none is left is a new block of
// `blockSize` nodes allocated. Elements are stored by value; ARG is the type
// in which they are passed in.
template <class TYPE, class ARG>
class ovList : public wxObject {
public:
    struct Node {
        Node* next = nullptr;
        Node* prev = nullptr;
        TYPE data{};
    };

    explicit ovList(int blockSize = 10) : m_blockSize(blockSize > 0 ? blockSize : 1) {}
    ~ovList() override { RemoveAll(); }
    ovList(const ovList&) = delete;
    ovList& operator=(const ovList&) = delete;

    int GetCount() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }
    Node* GetHead() const { return m_head; }
    Node* GetTail() const { return m_tail; }
    int GetBlockCount() const { return static_cast<int>(m_blocks.size()); }

    Node* AddHead(ARG element)
    {
        Node* node = TakeFreeNode();
        node->data = element;
        node->prev = nullptr;
        node->next = m_head;
        if (m_head != nullptr)
            m_head->prev = node;
        else
            m_tail = node;
        m_head = node;
        ++m_count;
        return node;
    }

    // The first element, removed; a default element when the list is empty.
    TYPE RemoveHead()
    {
        if (m_head == nullptr)
            return TYPE{};
        TYPE element = std::move(m_head->data);
        RemoveAt(m_head);
        return element;
    }

    Node* AddTail(ARG element)
    {
        Node* node = TakeFreeNode();
        node->data = element;
        node->prev = m_tail;
        node->next = nullptr;
        if (m_tail != nullptr)
            m_tail->next = node;
        else
            m_head = node;
        m_tail = node;
        ++m_count;
        return node;
    }

    // Unlinks `node` and puts it back on the free list; the last removal
    // frees every block.
    void RemoveAt(Node* node)
    {
        (node->prev != nullptr ? node->prev->next : m_head) = node->next;
        (node->next != nullptr ? node->next->prev : m_tail) = node->prev;
        node->data = TYPE{};
        node->prev = nullptr;
        node->next = m_free;
        m_free = node;
        if (--m_count == 0)
            RemoveAll();
    }

    void RemoveAll()
    {
        for (Node* block : m_blocks)
            delete[] block;
        m_blocks.clear();
        m_head = m_tail = m_free = nullptr;
        m_count = 0;
    }

private:
    Node* TakeFreeNode()
    {
        if (m_free == nullptr) {
            Node* block = new Node[m_blockSize];
            m_blocks.push_back(block);
            // Chained back to front, so that the block's first node is taken first.
            for (int i = m_blockSize - 1; i >= 0; --i) {
                block[i].next = m_free;
                m_free = &block[i];
            }
        }
        Node* node = m_free;
        m_free = node->next;
        return node;
    }

    Node* m_head = nullptr;
    Node* m_tail = nullptr;
    int m_count = 0;
    Node* m_free = nullptr;
    std::vector<Node*> m_blocks;
    int m_blockSize;
};

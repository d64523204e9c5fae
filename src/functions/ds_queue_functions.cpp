// Queues.
#include "functions/data_structure_functions.h"
#include "functions/ds_call.h"
#include "script/exec_quick.h"

namespace qv {

namespace {

void QueueEnqueue(CallContext& call) {
  // Storage grows by 16 slots only when the end reaches its size.
  WithDs<DsQueue>(call, [](DsQueue& q, DsCall& dc) { q.Enqueue(dc.Value(1)); });
}

void QueueDequeue(CallContext& call) {
  // An empty queue returns the real 0.
  WithDs<DsQueue>(call, [](DsQueue& q, DsCall& dc) { dc.Return(q.Dequeue()); });
}

bool QueueEnqueueQuick(Game* game, const double* args, double&) {
  // The return says whether args[0] gave a queue.
  DsQueue* q = QuickDs<DsQueue>(game, args[0]);
  if (q) q->Enqueue(RValue(args[1]));
  return q;
}

// A string in front is left for the handler.
bool QueueDequeueQuick(Game* game, const double* args, double& result) {
  DsQueue* q = QuickDs<DsQueue>(game, args[0]);
  if (!q) return false;
  const RValue* front = q->Front();
  // An empty queue still dequeues, leaving result untouched. A front QuickValue cannot give
  // returns false before Dequeue, so nothing has changed.
  if (front && !QuickValue(*front, result)) return false;
  q->Dequeue();
  return true;
}

void QueueHead(CallContext& call) {
  // Nothing is returned when the queue is empty.
  WithDs<DsQueue>(call, [](DsQueue& q, DsCall& dc) { dc.ReturnIfAny(q.Front()); });
}

void QueueTail(CallContext& call) {
  WithDs<DsQueue>(call, [](DsQueue& q, DsCall& dc) { dc.ReturnIfAny(q.Back()); });
}

// Only size, empty, enqueue and dequeue have quick forms.
constexpr FunctionSpec kQueueFunctions[] = {
    {"ds_queue_create", 0, DsCreate<DsQueue>},
    {"ds_queue_destroy", 1, DsDestroy<DsQueue>},
    {"ds_queue_clear", 1, DsClear<DsQueue>},
    {"ds_queue_copy", 2, DsCopy<DsQueue>},
    {"ds_queue_size", 1, DsSize<DsQueue>, Purity::kNone, &kQuickRead<1, DsSizeQuick<DsQueue>>},
    {"ds_queue_empty", 1, DsEmpty<DsQueue>, Purity::kNone, &kQuickRead<1, DsEmptyQuick<DsQueue>>},
    {"ds_queue_enqueue", 2, QueueEnqueue, Purity::kNone, &kQuickChange<2, QueueEnqueueQuick>},
    {"ds_queue_dequeue", 1, QueueDequeue, Purity::kNone, &kQuickChange<1, QueueDequeueQuick>},
    {"ds_queue_head", 1, QueueHead},
    {"ds_queue_tail", 1, QueueTail},
    {"ds_queue_write", 1, DsWrite<DsQueue, QueueText>},
    {"ds_queue_read", 2, DsRead<DsQueue, ReadQueueText>},
};

}  // namespace

void RegisterDsQueueFunctions(FunctionRegistry& registry) { registry.RegisterTable(kQueueFunctions); }

}  // namespace qv

// Turns a compiled code tree into lowered nodes, choosing for each node the handler
// of its exact shape.
#include <algorithm>

#include "script/argument_variables.h"
#include "script/builtin_variables.h"
#include "script/code_tree.h"
#include "script/exec_handlers.h"
#include "script/exec_quick.h"
#include "script/exec_program.h"
#include "script/exec_real_ops.h"
#include "script/script_engine.h"
#include "script/script_instance.h"
#include "script/token_kinds.h"
#include "script/variable_names.h"

namespace qv {

// Lowers one tree into one ExecProgram: every node is appended to the program's nodes, temporaries
// get slots by first appearance, and each node's handlers are chosen only after its children are
// lowered, since the shape tests read the children's chosen handlers.
class Lowering {
 public:
  Lowering(ExecProgram& program, const BuiltinVariableRegistry* variables, const FunctionRegistry* functions)
      : program_(program), variables_(variables), functions_(functions) {}

  ExecNode* Expression(const RToken& t) {
    ExecNode& n = New(t);
    switch (t.kind) {
      case tok::kConstant:
        n.value = t.value;
        n.eval = EvalConstant;
        if (n.value.IsReal()) {
          n.real = RealConstant;
          int64_t whole;
          // Only an exact whole value is noted: 3.0 gives whole_constant 3, while 2.5 leaves it
          // unset.
          if (TryWholeInt64(n.value.Real(), whole)) n.whole_constant = whole;
        }
        break;
      case tok::kSimpleVariable:
      case tok::kVariable: Variable(t, n); break;
      case tok::kBinary:
        n.a = Expression(t.children[0]);
        n.b = Expression(t.children[1]);
        // Comparisons of elements are decided by their bounds, set first.
        ComparisonBounds(t.id, n.low, n.high);
        // The first family that yields an eval handler wins: text comparisons, then comparisons of
        // elements, then the general binary handlers picked by both operands' whole-number shapes.
        if (ExpressionHandlers text = TextComparisonHandlers(t.id, *n.a, *n.b); text.eval) {
          Use(n, text);
        } else if (ExpressionHandlers elements = ElementComparisonHandlers(n); elements.eval) {
          Use(n, elements);
        } else {
          Use(n, BinaryHandlers(t.id, WholeShapeOf(*n.a), WholeShapeOf(*n.b)));
        }
        // in_range is set only for a field of self compared with a real constant, from the
        // operator and the bounds set above.
        if (OperatorShapeOf(*n.a) == OperandShape::kField && ShapeOf(*n.b) == OperandShape::kRealConstant)
          n.in_range = ComparisonRange(t.id, n.low, n.high);
        // Runs whatever handler was chosen, so i + 1 or a sum of temporaries is marked for
        // subscripts as well.
        NearSubscript(t.id, n);
        break;
      case tok::kUnary:
        n.a = Expression(t.children[0]);
        Use(n, UnaryHandlers(t.id, ShapeOf(*n.a)));
        break;
      case tok::kFunction:
        for (const RToken& argument : t.children) n.list.push_back(Expression(argument));
        // The plain call handler comes first; the lines below may replace it.
        n.eval = CallHandler(t.id, static_cast<int32_t>(t.children.size()));
        // Script ids lie below the extension range; the slot is the script's index, so id
        // kFirstScriptFunctionId + 3 gives slot 3, which CallFromCode looks up.
        if (t.id >= kFirstScriptFunctionId && t.id < kFirstExtensionFunctionId) n.slot = t.id - kFirstScriptFunctionId;
        // A pure built-in replaces the plain call handler; a kReal one also asks for the real
        // path.
        if (functions_ && functions_->Valid(t.id) && functions_->At(t.id).purity != Purity::kNone)
          Use(n, PureCallHandlers(n, functions_->At(t.id).purity == Purity::kReal));
        // Tried last, so a fitting quick form replaces even a pure call's handlers.
        if (functions_ && functions_->Valid(t.id)) QuickCall(functions_->At(t.id), n);
        break;
      default: n.eval = EvalNotAnExpression; break;
    }
    return &n;
  }

  // A block is lowered as a statement; any other root runs as nothing when the program is empty,
  // else as ExecNotAProgram.
  ExecNode* Program(const RToken& t) {
    if (t.kind == tok::kBlock) return Statement(t);
    ExecNode& n = New(t);
    n.exec = t.kind == tok::kEmptyProgram ? ExecNothing : ExecNotAProgram;
    return &n;
  }

  // For a one-statement block or a call this returns that statement's own node, not a fresh one,
  // so no extra ExecBlock level runs.
  ExecNode* Statement(const RToken& t) {
    // A block of one statement is that statement, unless it is a label: in a switch,
    // a label inside braces is a statement that fails rather than a label.
    if (t.kind == tok::kBlock && t.children.size() == 1 && !IsLabel(t.children[0])) return Statement(t.children[0]);
    if (t.kind == tok::kFunction) {
      // A call statement reuses its expression node and adds an exec handler to it.
      ExecNode* call = Expression(t);
      call->exec = ExecCall;
      return call;
    }
    ExecNode& n = New(t);
    switch (t.kind) {
      case tok::kAssign: Assignment(t, n); break;
      case tok::kBlock:
        for (const RToken& child : t.children) n.list.push_back(Statement(child));
        n.exec = ExecBlock;
        break;
      case tok::kIf:
        n.a = Expression(t.children[0]);
        n.b = Statement(t.children[1]);
        // Without an else branch n.c stays null.
        if (t.children.size() > 2) n.c = Statement(t.children[2]);
        // The condition's operand shapes count only when it is a binary operator; any other
        // condition passes kAny twice.
        n.exec = IfHandler(*n.a, LeftShape(*n.a), RightShape(*n.a));
        break;
      case tok::kWhile:
        Loop(t, n, nullptr, false);
        // Loop leaves exec null for while; it is chosen here once the condition is lowered.
        n.exec = WhileHandler(*n.a, LeftShape(*n.a), RightShape(*n.a));
        break;
      case tok::kRepeat: Loop(t, n, ExecRepeat, false); break;
      case tok::kWith: Loop(t, n, ExecWith, false); break;
      case tok::kDo:
        Loop(t, n, nullptr, true);
        // In do, the condition is n.b and the body n.a.
        n.exec = DoHandler(*n.b, LeftShape(*n.b), RightShape(*n.b));
        break;
      case tok::kFor:
        n.a = Statement(t.children[0]);
        n.b = Expression(t.children[1]);
        n.c = Statement(t.children[2]);
        n.d = Statement(t.children[3]);
        // An element bound is passed as pure; when CountingForHandler gives no handler, the
        // general for handler is used.
        n.exec = CountingForHandler(n, PureIfElement(LeftShape(*n.b)), PureIfElement(RightShape(*n.b)));
        if (!n.exec) n.exec = ForHandler(*n.b, LeftShape(*n.b), RightShape(*n.b), *n.c);
        break;
      case tok::kReturn:
        n.a = Expression(t.children[0]);
        // Lower looks for ExecReturnReal and ExecReturnArgument when it tests for a leaf return,
        // so this choice also decides whether a script can run as a leaf call.
        n.exec = n.a->eval == EvalArgument ? ExecReturnArgument
                 : n.a->eval == EvalLocal  ? ExecReturnLocal
                 : n.a->real               ? ExecReturnReal
                                           : ExecReturn;
        break;
      case tok::kExit: n.exec = ExecExit; break;
      case tok::kBreak: n.exec = ExecBreak; break;
      case tok::kContinue: n.exec = ExecContinue; break;
      case tok::kSwitch:
        n.a = Expression(t.children[0]);
        for (size_t i = 1; i < t.children.size(); ++i) n.list.push_back(Statement(t.children[i]));
        n.exec = ExecSwitch;
        // A table is built only when every case label is a constant; a switch with no case label
        // at all also gets one.
        if (HasConstantLabels(n)) {
          n.cases = &SwitchTableOf(n);
          n.exec = SwitchTableHandler(*n.a);
        }
        break;
      case tok::kCase:
        n.a = Expression(t.children[0]);
        // A label run as a plain statement, outside a switch's list, gets a handler of its own, as
        // default does below.
        n.exec = ExecCaseOutsideSwitch;
        break;
      case tok::kDefault: n.exec = ExecDefaultOutsideSwitch; break;
      case tok::kVar: n.exec = ExecNothing; break;
      case tok::kGlobalVar:
        // Each name gets a bare node from New, which carries only kind, pos and id.
        for (const RToken& name : t.children) n.list.push_back(&New(name));
        n.exec = ExecGlobalVar;
        break;
      default: n.exec = ExecNotAStatement; break;
    }
    return &n;
  }

 private:
  static bool IsLabel(const RToken& t) { return t.kind == tok::kCase || t.kind == tok::kDefault; }

  // argument0..argument15 of the running instance (any instance has the same ones).
  static bool IsArgument(const RToken& t) {
    return t.id >= kFirstArgumentVariableId && t.id < kFirstArgumentVariableId + ScriptEngine::kArgumentSlots &&
           (t.instance == sel::kUnqualified || t.instance == sel::kSelf);
  }

  // argument[i], the same way.
  static bool IsArgumentElement(const RToken& t) {
    // Two children means a single subscript in children[1], so argument[i, j] is left to the
    // general way.
    return t.id == kArgumentArrayVariableId && t.fixed_instance && t.children.size() == 2 &&
           (t.instance == sel::kUnqualified || t.instance == sel::kSelf);
  }

  // Elements whose instance is fixed (they have subscripts then) and whose variable is
  // found without a getter: where the element handlers look for it.
  static bool IsPlacedElement(const RToken& t, ElementPlace& place) {
    // Only fixed instances count, since only they have their subscripts in children[1] and after.
    if (!t.fixed_instance) return false;
    const bool user = t.id >= kBuiltinVariableLimit;
    switch (t.instance) {
      case sel::kLocal: place = ElementPlace::kLocal; return true;
      case sel::kGlobal: place = ElementPlace::kGlobal; return true;
      // For unqualified and self the place is set even for built-ins, while the return is false,
      // so callers must test the return.
      case sel::kUnqualified: place = ElementPlace::kUnqualified; return user;
      case sel::kSelf: place = ElementPlace::kSelf; return user;
      default: return false;
    }
  }

  // An element of a built-in variable of self (alarm[i]).
  static bool IsBuiltinElementOfSelf(const RToken& t) {
    return t.fixed_instance && t.id < kBuiltinVariableLimit && t.children.size() >= 2 &&
           (t.instance == sel::kUnqualified || t.instance == sel::kSelf);
  }

  // A user variable named without qualification.
  static bool IsUnqualifiedSimple(const RToken& t) {
    return t.kind == tok::kSimpleVariable && t.instance == sel::kUnqualified && t.id >= kBuiltinVariableLimit;
  }

  static bool IsLocal(const RToken& t) { return t.kind == tok::kSimpleVariable && t.instance == sel::kLocal; }

  static OperandShape ShapeOf(const ExecNode& n) {
    if (n.eval == EvalLocal) return OperandShape::kLocal;
    if (n.eval == EvalArgument) return OperandShape::kArgument;
    // A string constant falls through to kAny, since Expression gives real only to real constants.
    if (n.eval == EvalConstant && n.value.IsReal()) return OperandShape::kRealConstant;
    return n.real ? OperandShape::kPure : OperandShape::kAny;
  }

  // Compound assignments to fields and globals also read unqualified variables in place.
  static OperandShape CompoundValueShapeOf(const ExecNode& n) {
    return n.real == RealUnqualified ? OperandShape::kUnqualified : ShapeOf(n);
  }

  // Operators also read fields of self, unqualified variables and elements in place.
  static OperandShape OperatorShapeOf(const ExecNode& n) {
    if (IsPlacedElementReadInline(n)) return OperandShape::kElement;
    return n.eval == EvalFieldOfSelf ? OperandShape::kField : CompoundValueShapeOf(n);
  }
  static OperandShape WholeShapeOf(const ExecNode& n) {
    // A node with a whole handler is kWhole; a constant 4.0 is kWholeConstant, while 4.5 goes on
    // to OperatorShapeOf and stays kRealConstant.
    if (n.whole) return OperandShape::kWhole;
    int64_t whole;
    if (ShapeOf(n) == OperandShape::kRealConstant && TryWholeInt64(n.value.Real(), whole))
      return OperandShape::kWholeConstant;
    return OperatorShapeOf(n);
  }

  // A built-in with a quick way, called with as many arguments as it takes, all of
  // which have a real path unless the quick way checks their kinds itself.
  static void QuickCall(const FunctionRegistry::Entry& e, ExecNode& n) {
    const auto argc = static_cast<int32_t>(n.list.size());
    // The quick form's own count must equal the call's, and the registered count must too unless
    // it is kAnyArgumentCount: a 2-argument quick form on a kAnyArgumentCount built-in serves only
    // calls with exactly 2.
    if (!e.quick || e.quick->argc != argc || (e.argc != argc && e.argc != kAnyArgumentCount)) return;
    for (const ExecNode* a : n.list)
      if (!a->real && !e.quick->any_kinds) return;
    Use(n, ExpressionHandlers{e.quick->eval, e.quick->real});
  }

  static void Use(ExecNode& n, ExpressionHandlers handlers) {
    // All three are replaced together, so a later choice drops a whole handler that an earlier one
    // set unless it brings its own.
    n.eval = handlers.eval;
    n.real = handlers.real;
    n.whole = handlers.whole;
  }
  static void Use(ExecNode& n, StatementHandlers handlers) {
    n.exec = handlers.exec;
    n.counting_loop = handlers.counting_loop;
  }

  // The shapes of a condition's operands when it is a binary operator.
  static OperandShape LeftShape(const ExecNode& c) {
    // A call or a lone variable as condition gives kAny.
    return c.kind == tok::kBinary ? OperatorShapeOf(*c.a) : OperandShape::kAny;
  }
  static OperandShape RightShape(const ExecNode& c) {
    return c.kind == tok::kBinary ? OperatorShapeOf(*c.b) : OperandShape::kAny;
  }

  // Counting loops take an element bound as any pure one.
  static OperandShape PureIfElement(OperandShape shape) {
    return shape == OperandShape::kElement ? OperandShape::kPure : shape;
  }

  static bool HasConstantLabels(const ExecNode& n) {
    for (const ExecNode* entry : n.list) {
      if (entry->kind == tok::kCase && entry->a->eval != EvalConstant) return false;
    }
    return true;
  }

  // The table is built from the switch's statements and kept by the program; the node holds its
  // address.
  const SwitchTable& SwitchTableOf(const ExecNode& n) { return program_.switch_tables_.emplace_back(n.list); }

  ExecNode& New(const RToken& t) {
    // Only kind, pos and id come from the token; everything else keeps ExecNode's defaults until a
    // handler choice sets it.
    ExecNode& n = program_.nodes_.emplace_back();
    n.kind = t.kind;
    n.pos = t.pos;
    n.id = t.id;
    return n;
  }

  int32_t SlotOf(int32_t id) {
    // A temporary met again keeps its slot; a new one gets the next index, the first 0, the second
    // 1.
    int32_t slot = program_.LocalSlot(id);
    if (slot >= 0) return slot;
    program_.local_ids_.push_back(id);
    return static_cast<int32_t>(program_.local_ids_.size()) - 1;
  }

  // i + c, c + i and i - c with i a temporary and c a real constant, as a subscript;
  // NearSum the pairs of such.
  static void NearSubscript(int32_t op, ExecNode& n) {
    // A product may only become a pair of temporaries; it never gets an offset.
    if (op == tok::kTimes) NearSum(n);
    if (op != tok::kPlus && op != tok::kMinus) return;
    auto constant = [](const ExecNode& c) { return c.kind == tok::kConstant && c.value.IsReal(); };
    auto local = [](const ExecNode& v) { return v.kind == tok::kSimpleVariable && v.near_slot >= 0; };
    // v - c is v + -c exactly.
    const double right = constant(*n.b) ? (op == tok::kMinus ? -n.b->value.Real() : n.b->value.Real()) : 0;
    if (local(*n.a) && constant(*n.b)) {
      n.near_slot = n.a->near_slot;
      n.near_offset = right;
    } else if (op == tok::kPlus && constant(*n.a) && local(*n.b)) {
      n.near_slot = n.b->near_slot;
      n.near_offset = n.a->value.Real();
    } else if ((n.a->real == RealUnqualified || n.a->near_slot == kNearField) && constant(*n.b) && n.real) {
      n.near_slot = n.a->near_slot == kNearField ? kNearField : kNearUnqualified;
      n.near_offset = right;
    } else {
      NearSum(n);
    }
  }
  // Two temporaries (each maybe plus a constant) added, subtracted or multiplied, the
  // left maybe itself such a pair.
  static void NearSum(ExecNode& n) {
    // The left may be a pair whose own left is a temporary, so (i + j) + k is marked too; the
    // right must always be a single temporary, maybe with an offset.
    auto pair = [](const ExecNode& p) { return p.near_slot == kNearSum && p.a->near_slot >= 0; };
    if (n.real && n.b->near_slot >= 0 && (n.a->near_slot >= 0 || pair(*n.a))) n.near_slot = kNearSum;
  }

  void Variable(const RToken& t, ExecNode& n) {
    n.instance = t.instance;
    if (t.kind == tok::kSimpleVariable) {
      if (t.instance == sel::kLocal) {
        n.slot = SlotOf(t.id);
        // near_slot equals the slot, so subscripts read the temporary straight from its slot.
        n.near_slot = n.slot;
        Use(n, {EvalLocal, RealLocal});
      } else if (IsArgument(t)) {
        // The slot is the argument's index: argument3 gives slot 3.
        n.slot = t.id - kFirstArgumentVariableId;
        Use(n, {EvalArgument, RealArgument});
      } else if (t.id < kBuiltinVariableLimit && (t.instance == sel::kUnqualified || t.instance == sel::kSelf)) {
        n.eval = EvalBuiltinOfSelf;
        // FieldOfSelf may replace the handlers set here with the field ones; only when it does not
        // is a real-giving getter tried.
        FieldOfSelf(n);
        if (!n.real && BuiltinReadAsReal(n)) n.real = RealBuiltinOfSelf;
      } else if (t.instance == sel::kUnqualified) {
        n.near_slot = kNearUnqualified;
        Use(n, {EvalUnqualified, RealUnqualified});
      } else if (t.instance == sel::kGlobal) {
        Use(n, {EvalGlobal, RealGlobal});
      } else {
        // Any other variable, such as a user variable of self or one of another instance, has a
        // real path only when HasRealField allows it.
        Use(n, {EvalSimpleVariable, HasRealField(t, n) ? RealSimpleVariable : nullptr});
      }
      return;
    }
    // Children are the instance expression (only when not fixed) and then up to two subscripts.
    if (!t.fixed_instance) n.a = Expression(t.children[0]);
    if (t.children.size() >= 2) n.b = Expression(t.children[1]);
    if (t.children.size() >= 3) n.c = Expression(t.children[2]);
    if (IsArgumentElement(t)) {
      Use(n, {EvalArgumentElement, n.b->real ? RealArgumentElement : nullptr});
      return;
    }
    // pure needs every subscript present to have a real path; with no n.b it is false.
    bool pure = n.b && n.b->real && (!n.c || n.c->real);
    ElementPlace place = ElementPlace::kLocal;
    if (IsPlacedElement(t, place)) {
      // Only local elements need a slot of their own.
      if (place == ElementPlace::kLocal) n.slot = SlotOf(t.id);
      Use(n, ElementHandlers(place, n, pure));
    } else if (IsBuiltinElementOfSelf(t) && pure && BuiltinReadAsReal(n)) {
      Use(n, {EvalVariable, RealBuiltinElementOfSelf});
    } else if (!n.b && n.a && IsPlainRead(*n.a)) {
      // A target that reading twice changes nothing: the real path may give up after it.
      Use(n, {EvalVariable, HasRealField(t, n) ? RealTargetVariable : nullptr});
    } else {
      n.eval = EvalVariable;
    }
  }

  static bool IsPlainRead(const ExecNode& n) {
    // Only reads of a temporary, an unqualified variable or an argument, each with a real path,
    // count as plain.
    return n.real && (n.eval == EvalLocal || n.eval == EvalUnqualified || n.eval == EvalArgument);
  }

  void Assignment(const RToken& t, ExecNode& n) {
    const RToken& target = t.children[0];
    // The target is lowered as an expression too, so the tests below can read its chosen handlers.
    n.a = Expression(target);
    n.b = Expression(t.children[1]);
    if (IsLocal(target)) {
      OperandShape shape = ShapeOf(*n.b);
      // t.id holds the operator: kAssign is plain assignment, any other a compound one.
      if (t.id != tok::kAssign) {
        Use(n, CompoundLocalAssignHandler(t.id, shape, n.b));
      } else {
        n.exec = AssignLocalHandler(shape, *n.b);
      }
    } else if (ElementPlace place = ElementPlace::kUnqualified;
               IsUnqualifiedSimple(target) || IsPlacedElement(target, place)) {
      if (t.id == tok::kAssign) {
        // For an unqualified simple target, place keeps its initial kUnqualified, since
        // IsPlacedElement is never reached.
        Use(n, AssignElementHandler(place, *n.a, *n.b));
      } else {
        n.exec = CompoundElementHandler(place, t.id, *n.a, CompoundValueShapeOf(*n.b));
      }
    } else if (n.a->real == RealBuiltinElementOfSelf) {
      // Reached only when the target's read chose the real getter path for a built-in element of
      // self.
      n.exec = t.id == tok::kAssign ? ExecAssignBuiltinElementOfSelf
                                    : CompoundBuiltinElementOfSelfHandler(t.id, CompoundValueShapeOf(*n.b));
    } else if (ExecHandler own = SelfOrGlobalAssignment(t.id, *n.a, *n.b)) {
      n.exec = own;
    } else if (t.id != tok::kAssign && n.a->real == RealSimpleVariable) {
      n.exec = CompoundNamedInstanceHandler(t.id, CompoundValueShapeOf(*n.b));
    } else if (t.id != tok::kAssign && n.a->real == RealTargetVariable) {
      n.exec = CompoundReadInstanceHandler(t.id, CompoundValueShapeOf(*n.b));
    } else {
      // Every other shape goes the general way.
      n.exec = t.id == tok::kAssign ? ExecAssign : ExecCompoundAssign;
    }
  }

  // while, repeat and with: a = expression, b = body; do: a = body, b = expression.
  void Loop(const RToken& t, ExecNode& n, ExecHandler handler, bool body_first) {
    if (body_first) {
      n.a = Statement(t.children[0]);
      n.b = Expression(t.children[1]);
    } else {
      n.a = Expression(t.children[0]);
      n.b = Statement(t.children[1]);
    }
    // null for while and do; their callers choose the handler afterwards.
    n.exec = handler;
  }

  // An instance variable, or a built-in one that is a real field of the instance (then
  // noted for reads in place): either may be read as a real without a getter's call.
  bool HasRealField(const RToken& t, ExecNode& n) {
    // A user variable always counts and leaves the node's field unset.
    if (t.id >= kBuiltinVariableLimit) return true;
    if (!variables_ || !variables_->Valid(n.id)) return false;
    const BuiltinVariableRegistry::Entry& e = variables_->At(n.id);
    n.field = e.real_field;
    n.field_host = e.field_host;
    n.field_write = e.real_write;
    n.field_setter = e.real_set;
    // A built-in counts only when the registry gives it a real field; the write and setter are
    // copied either way.
    return n.field != nullptr;
  }

  // A built-in variable of self that is a real field of the instance: read in place.
  void FieldOfSelf(ExecNode& n) {
    if (!variables_ || !variables_->Valid(n.id)) return;
    const BuiltinVariableRegistry::Entry& e = variables_->At(n.id);
    if (!e.real_field) return;
    n.field = e.real_field;
    n.field_host = e.field_host;
    n.field_write = e.real_write;
    // Unlike HasRealField, the plain setter is noted as well.
    n.setter = e.set;
    n.field_setter = e.real_set;
    Use(n, {EvalFieldOfSelf, RealFieldOfSelf});
    // kNearField lets subscripts and offsets such as x + 1 read this field in place.
    n.near_slot = kNearField;
  }

  // A built-in variable whose getter gives a real: that getter and the setter noted.
  bool BuiltinReadAsReal(ExecNode& n) {
    if (!variables_ || !variables_->Valid(n.id)) return false;
    const BuiltinVariableRegistry::Entry& e = variables_->At(n.id);
    // No real getter: the node keeps only its plain handlers.
    if (!e.get_real) return false;
    n.get_real = e.get_real;
    n.setter = e.set;
    return true;
  }

  // Assignments to a built-in variable of self or to global.NAME: their own handlers.
  static ExecHandler SelfOrGlobalAssignment(int32_t op, const ExecNode& target, const ExecNode& value) {
    if (target.kind != tok::kSimpleVariable) return nullptr;
    if (target.eval == EvalGlobal) {
      return op == tok::kAssign ? ExecAssignGlobal : CompoundGlobalHandler(op, CompoundValueShapeOf(value));
    }
    if (target.eval == EvalFieldOfSelf) {
      return op == tok::kAssign ? ExecAssignFieldOfSelf : CompoundFieldOfSelfHandler(op, CompoundValueShapeOf(value));
    }
    if (target.eval == EvalBuiltinOfSelf) {
      if (op == tok::kAssign) return ExecAssignBuiltinOfSelf;
      // A compound assignment to a built-in without a real getter takes the general handler.
      return target.get_real ? CompoundBuiltinOfSelfHandler(op, CompoundValueShapeOf(value)) : ExecCompoundAssign;
    }
    return nullptr;
  }

  ExecProgram& program_;
  const BuiltinVariableRegistry* variables_;
  const FunctionRegistry* functions_;
};

namespace {

// Whether every node of a value is pure and any argument slot it reads is argumentN (the
// highest N plus one kept in `count`), not argument[i] nor another instance's.
bool ReadsArgumentsBySlot(const ExecNode& n, int32_t& count) {
  // A node without a real path, such as a string constant, disqualifies the value.
  if (!n.real) return false;
  if (n.eval == EvalArgument) {
    count = std::max(count, n.slot + 1);
    return true;
  }
  const bool variable = n.kind == tok::kSimpleVariable || n.kind == tok::kVariable;
  // Reached only when the node is not an argument slot read, so other.argument0 and argument[i]
  // fail here.
  if (variable && n.id >= kArgumentArrayVariableId && n.id < kFirstArgumentVariableId + ScriptEngine::kArgumentSlots)
    return false;
  // Every child and list entry is checked, so one unfit node anywhere deep in the value fails the
  // whole test.
  for (const ExecNode* child : {n.a, n.b, n.c, n.d}) {
    if (child && !ReadsArgumentsBySlot(*child, count)) return false;
  }
  for (const ExecNode* child : n.list) {
    if (!ReadsArgumentsBySlot(*child, count)) return false;
  }
  return true;
}

}  // namespace

std::unique_ptr<ExecProgram> ExecProgram::Lower(const RToken& root, bool expression,
                                                const BuiltinVariableRegistry* variables,
                                                const FunctionRegistry* functions) {
  auto program = std::make_unique<ExecProgram>();
  Lowering lowering(*program, variables, functions);
  program->root_ = expression ? lowering.Expression(root) : lowering.Program(root);
  // Taken after lowering, when every temporary has its slot.
  program->local_count_ = static_cast<int32_t>(program->local_ids_.size());
  // A block's statements run straight from its list; any other root is a body of one node.
  if (program->root_->exec == ExecBlock) {
    program->body_begin_ = program->root_->list.data();
    program->body_end_ = program->body_begin_ + program->root_->list.size();
  } else {
    program->body_begin_ = &program->root_;
    program->body_end_ = program->body_begin_ + 1;
  }
  // A leaf is one return statement with no temporaries: return argument0 * 2 gives count 1, and
  // return argument2 gives 3, so a call passing 2 arguments goes the general way.
  if (!expression && program->local_count_ == 0 && program->body_end_ - program->body_begin_ == 1) {
    const ExecNode& only = **program->body_begin_;
    int32_t count = 0;
    if ((only.exec == ExecReturnReal || only.exec == ExecReturnArgument) && ReadsArgumentsBySlot(*only.a, count)) {
      program->leaf_return_ = &only;
      program->leaf_argument_count_ = count;
    }
  }
  return program;
}

}  // namespace qv

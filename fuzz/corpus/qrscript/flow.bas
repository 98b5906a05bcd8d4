Function main()
  Dim x
  x = 0
  Do While x < 10
    x = x + 1
    If x Mod 2 = 0 Then
      x = x + 1
    ElseIf x > 7 Then
      Exit Do
    Else
      x = x * 1
    End If
  Loop
  While x > 0: x = x - 3: Wend
  Select Case x
    Case -1, -2
      main = "neg"
    Case Else
      main = x
  End Select
End Function
